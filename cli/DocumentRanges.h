#pragma once

#include <optional>

namespace vexlin::cli {

struct RenderOptions;

// `vexlin render --jobs N` for one large document: the master dataset is cut into ranges of
// whole groups (batch::planRanges), a first phase counts each range's pages, then each range is
// rendered knowing its first page number and the document's total (so "Page N of M" holds
// across the whole), and the parts are joined in order: PDF through qpdf, the prepared pages by
// our own joiner, and every other format written from the joined pages. The ranges depend on the
// data only, so the files are the same bytes for any N. Returns nullopt, having done nothing,
// for a document that stays in one piece: no --jobs, a prepared report, too few records for two
// ranges, a page selection, or a template that needs all records in one preparation (said on
// standard error).
std::optional<int> renderInRanges(const RenderOptions &options);

// The same across machines (vexlin batch): shard I of N first counts the pages of its share of
// the ranges (--count-pages), then, once every shard has counted, renders them; the final job
// (--join-shards N) joins the parts. Counts and parts lie in a hidden folder beside the first
// output. A job whose predecessors have not all finished refuses, naming the shards missing.
int runDocumentShard(const RenderOptions &options);
int runDocumentJoin(const RenderOptions &options);

} // namespace vexlin::cli
