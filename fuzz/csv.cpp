// The CSV grid splitter of the design tables.
#include "fuzz/FuzzSupport.h"
#include "game/core/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    game::CSVReader::SplitCsvGrid(fuzz::Text(data, size));
    game::CSVReader::SplitCsvLine(fuzz::Text(data, size));
    return 0;
}
