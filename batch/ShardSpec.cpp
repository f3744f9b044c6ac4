/*
 * Checks an "I/N" text and computes a shard's items by integer arithmetic alone, so separate
 * processes given the same counts agree on the cuts.
 */
#include "batch/ShardSpec.h"

#include <QStringList>

namespace vexlin::batch {

std::optional<ShardSpec> ShardSpec::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    bool indexOk = false;
    bool countOk = false;
    const int index = parts[0].toInt(&indexOk);
    const int count = parts[1].toInt(&countOk);
    if (!indexOk || !countOk || count < 1 || count > kMaxShards || index < 0 || index >= count)
        return std::nullopt;
    return ShardSpec {index, count};
}

ItemRange ShardSpec::share(int itemCount) const
{
    // Boundaries round down: 10 items over 4 shards are cut at 0, 2, 5, 7 and 10. The product is
    // widened because it can exceed an int.
    const auto boundary = [&](int shard) {
        return static_cast<int>(static_cast<long long>(itemCount) * shard / count);
    };
    return ItemRange {boundary(index), boundary(index + 1)};
}

} // namespace vexlin::batch
