#pragma once

namespace vexlin::cli {

struct RenderOptions;

// `vexlin render --split-by EXPR`: one document per run of records with the same value of EXPR
// over the report's master dataset, each prepared on its own (its own pages, PAGE#, TOTALPAGES,
// title and totals) and written to the -o names with "{}" replaced by the value made safe. The
// documents of the plan, or of this shard's share, are rendered in this process or by --jobs
// worker processes each taking a contiguous range of them; then the manifest is written, or this
// shard's part of it. Returns the exit code; raises what the run failed with.
int runBurst(const RenderOptions &options);

// `vexlin render ... --join-shards N`, the final job of a batch: joins the manifest parts of
// the N shards into the manifest. An incomplete set is refused, naming the missing shards.
int runJoin(const RenderOptions &options);

} // namespace vexlin::cli
