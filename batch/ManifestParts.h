#pragma once

#include "batch/Manifest.h"
#include "batch/ShardSpec.h"

#include <QString>

#include <vector>

namespace vexlin::batch {

// What one shard of a batch leaves for the final join: its share of the manifest, and what it
// knew of the whole batch, so that parts of different batches are never joined.
struct ManifestPart
{
    ShardSpec shard;
    QString planDigest; // planDigest of the whole batch's documents
    int documentCount = 0; // documents in the whole batch
    ItemRange documents; // this shard's share
    std::vector<ManifestDocument> entries; // one per document of the share, in order
};

// Where shard's part of the manifest partBase goes: "PARTBASE.shard-I-of-N.json" (partBase
// without a .csv or .json suffix).
QString manifestPartName(const QString &partBase, ShardSpec shard);

// Staged and renamed into place, so a part is there whole or not at all.
void writeManifestPart(const QString &partName, const ManifestPart &part);

// Raises vexlin::Exception naming the file for a part that cannot be read or is malformed.
ManifestPart readManifestPart(const QString &partName);

// The documents of every shard's part, in shard order. An incomplete set is refused: raises
// naming every missing shard ("shards 1, 3 of 4 have not finished"), and also when the parts
// come from different batches or do not cover the documents exactly.
std::vector<ManifestDocument> joinManifestParts(const QString &partBase, int shardCount);

} // namespace vexlin::batch
