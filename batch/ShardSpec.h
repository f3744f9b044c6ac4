#pragma once

#include <QString>

#include <optional>

namespace vexlin::batch {

// A contiguous share of items [begin, end).
struct ItemRange
{
    int begin = 0;
    int end = 0;

    int size() const { return end - begin; }
};

// One shard of a batch cut into count shards: shard index (from 0, as Slurm numbers array tasks)
// renders the index-th contiguous share of the documents.
struct ShardSpec
{
    int index = 0;
    int count = 1;

    // "I/N" with 0 <= I < N; nullopt for anything else.
    static std::optional<ShardSpec> parse(const QString &text);

    // The share of itemCount items: the shares of all shards are contiguous, in shard order,
    // cover every item once and differ in size by one at most.
    ItemRange share(int itemCount) const;

    QString text() const { return QStringLiteral("%1/%2").arg(index).arg(count); }
};

// At most this many shards (array tasks, worker processes) to one batch.
inline constexpr int kMaxShards = 10000;

} // namespace vexlin::batch
