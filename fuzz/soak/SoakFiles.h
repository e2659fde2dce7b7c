// The soak's files: hostile stage files laid out before the run, and the read-back check of every file
// the game wrote during it.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

// Replaces some story stages and fills every edit slot with hostile records: random cells, codes and
// lifts far outside their ranges, short files, and the all-zero record whose one cell holds lift
// 536,870,911. Returns every file of the save and stage folders with its bytes as they are now.
std::map<std::string, std::vector<unsigned char>> LayHostileFiles(std::mt19937& random);

// Every file of the save and stage folders that the run created or changed must read back whole: one
// full record (key configuration values a key or pad bit can have). Returns one line per fault.
std::vector<std::string> CheckWrittenFiles(const std::map<std::string, std::vector<unsigned char>>& before,
                                           int* checked);
