/*
 * Splits the assigned CSV text into a grid on request, replacing the previous grid as a whole;
 * QuestDataList is registered but not filled here.
 */
#include "game/story/QuestGenerator.h"

namespace game {

void QuestGenerator::LoadCSV() { Grid = QuestCSV ? CSVReader::SplitCsvGrid(QuestCSV->text) : CSVReader::Grid{}; }

void QuestGenerator::Reflect(eng::TypeBuilder<QuestGenerator>& b) {
    b.Field("QuestCSV", &QuestGenerator::QuestCSV)
        .Field("QuestDataList", &QuestGenerator::QuestDataList)
        .Method("LoadCSV", &QuestGenerator::LoadCSV);
}

ENG_REGISTER(QuestGenerator, eng::Behaviour)

}  // namespace game
