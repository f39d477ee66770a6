// A consistency check of the dataset: what the program would read without complaint but
// handle wrongly (numbers it cannot read, blocks cut short, codes no frame data mentions,
// keys shadowed by later duplicates, glass lines without their four fields).
#pragma once

#include <string>
#include <vector>

#include "dataset/Dataset.h"
#include "dataset/DatasetFile.h"

namespace daz {

struct CheckFinding {
    Section section;
    int sectionLine = 0;  // from 1, within the section
    int fileLine = 0;     // from 1, within the file; 0 when not known
    std::string message;
};

// Findings in section order, then line order. `origins` (from SplitSections) adds file lines.
// Lines in no section are not findings of a section: DescribeDroppedLines reports them.
std::vector<CheckFinding> CheckDataset(const Dataset& dataset,
                                       const SectionOrigins* origins = nullptr);

// "DAZ.DAT:120: Window Data line 14: ..." (without the file part when it is not known).
std::string FormatFinding(const CheckFinding& f);

}  // namespace daz
