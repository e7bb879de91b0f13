// Replays the fixed corpora of the in-memory table's streams, its form
// stream and the text importer through their fuzz entries.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/MemTableFuzzEntries.h"

namespace vx {
namespace {

TEST(MemTableCorpus, Streams) { fuzz::ReplayCorpus("memtable_stream", {fuzz::FuzzMemTableStream}, 6); }

TEST(MemTableCorpus, FormStreams) { fuzz::ReplayCorpus("memtable_form", {fuzz::FuzzMemTableForm}, 3); }

TEST(MemTableCorpus, TextImports) { fuzz::ReplayCorpus("text_import", {fuzz::FuzzTextImport}, 6); }

}  // namespace
}  // namespace vx
