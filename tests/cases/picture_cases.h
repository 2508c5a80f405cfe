#pragma once

// The cases that every renderer's picture tests run: the Qt and the Windows
// programs' picture windows and the page's picture (form_facts prints them).
// Each renderer drives its own controls, the main window's and the
// picture's, through the steps; what the picture and the main window show
// after them is written here once.

#include "picture_layout.h"
#include "sequence_check.h"

#include <optional>
#include <vector>

namespace window_cases {

// What the user does, in the main window or in the picture.
enum class PictureDo {
    Type,         // types `text` into the number box, replacing what it held
    ChooseRule,   // clicks the option button of rule `value`
    PressCheck,   // clicks "Провери"
    PressClear,   // clicks "Изчисти"
    RunInterval,  // clicks "Провери интервала [2..2002]" and waits for the results
    ClickRecord,  // clicks the record button `item`
    PointAt,      // points at the interval chart's point of index `value`
    ClickPoint,   // clicks the interval chart's point of index `value`
    LogScale,     // checks the logarithmic scale's box (`value` 1) or clears it (0)
    CloseError,   // closes the error box
};

struct PictureStep {
    PictureDo what;
    const char* text = "";
    int value = 0;
    ui::PictureItem item = ui::PictureItem::RecordSteps;
};

// An item as the picture shows it after the steps: `text` nullptr, hidden;
// else shown with that text (a fixed caption or what the behaviour wrote).
struct ShownItem {
    ui::PictureItem item;
    const char* text;
};

// A chart as the picture shows it: how many points each series has (none:
// the chart is empty) and the mark, in the data's units.
struct ShownChart {
    ui::PictureItem item;
    std::vector<std::size_t> seriesSizes;
    std::optional<double> markX;
    std::optional<double> markY;
};

struct PictureCase {
    const char* name;
    std::vector<PictureStep> steps;
    // The main window after the steps: its number box and rule.
    const char* number;
    inductive::RuleIndex rule;
    std::vector<ShownItem> items;
    std::vector<ShownChart> charts;
};

extern const std::vector<PictureCase> kPictureCases;

}  // namespace window_cases
