#pragma once

#include <string>
#include <vector>

// Joins prepared-report files made of consecutive parts of one report into one file, as if the
// pages had been prepared together: the pages of every part in order, under the first part's
// printer name. The parts are read and checked as the reader checks any prepared-report file;
// parts that disagree on compression are refused (EVexlinException naming the part). The file is
// written beside its name and renamed into place when complete.
void TksJoinPreparedFiles(const std::vector<std::string> &partFileNames,
                          const std::string &fileName);
