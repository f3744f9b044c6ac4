#pragma once

#include <QTemporaryFile>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// Where packed prepared pages go once those in memory pass their budget: one temporary file,
// appended to, read back from any thread; it goes with its owner. The budget is the setting
// VEXLIN_PAGE_MEMORY_MB (megabytes of packed pages kept in memory; 256 when not set, 0 spills
// every page).
class TksPageSpill
{
public:
    explicit TksPageSpill(std::int64_t budgetBytes = BudgetSetting());
    ~TksPageSpill();
    TksPageSpill(const TksPageSpill &) = delete;
    TksPageSpill &operator=(const TksPageSpill &) = delete;

    std::int64_t BudgetBytes() const { return FBudgetBytes; }

    // Packed bytes kept in memory by the pages that count on this spill.
    std::int64_t MemoryBytes() const { return FMemoryBytes; }

    void AddMemory(std::int64_t bytes) { FMemoryBytes += bytes; }

    // Whether a page of this many packed bytes should go to the file rather than stay.
    bool Wants(std::int64_t bytes) const { return FMemoryBytes + bytes > FBudgetBytes; }

    // Appends packed bytes; answers their offset in the file. Throws the write error when the
    // temporary file cannot be made or written.
    std::int64_t Append(std::string_view bytes);
    // The bytes written at offset; throws when the file does not hold them.
    std::string Read(std::int64_t offset, std::int64_t length) const;

    static std::int64_t BudgetSetting();

private:
    std::int64_t FBudgetBytes;
    std::int64_t FMemoryBytes = 0;
    std::unique_ptr<QTemporaryFile> FFile; // made at the first page that goes to it
    int FDescriptor = -1; // of FFile, for reads at an offset from any thread
    std::int64_t FEnd = 0;
    std::mutex FAppending;
};
