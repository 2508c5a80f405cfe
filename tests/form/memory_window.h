#pragma once

// The window's behaviour over controls kept in memory, loaded as the window
// is, for the tests of the behaviour and of what follows it.

#include "form_behaviour.h"
#include "window_cases.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace form_test {

using window_cases::Do;

inline const ui::ControlRow& Row(const char* name, int index)
{
    return window_cases::RowOf({name, index});
}

// A transcript box that counts how often the control would be redrawn.
class CountingBox final : public ui::BatchedBox {
public:
    int shows = 0;
    inductive::Text shown;

private:
    void show(const inductive::Text& text, const inductive::Text&) override
    {
        ++shows;
        shown = text;
    }
};

// The controls as plain values; the number box keeps the table's limit, as
// a real one does.
class MemoryControls final : public ui::FormControls {
public:
    std::string number = Row("Text2", ui::kNoIndex).text;
    int selected = -1;
    CountingBox box;
    std::vector<ui::ErrorBox> errorBoxes;
    std::vector<inductive::Text> shownWhenTheErrorBoxOpened;
    std::vector<std::vector<inductive::Text>> announcements;
    std::vector<inductive::Text> shownWhenAnnounced;
    bool numberTextThrows = false;

    void Type(const std::string& text) { number = text.substr(0, Row("Text2", ui::kNoIndex).maxLength); }

    inductive::Text NumberText() const override
    {
        if (numberTextThrows)
            throw std::runtime_error("the control is gone");
        return number;
    }
    void SetNumberText(const inductive::Text& text) override { number = text; }
    void SelectOption(int index) override { selected = index; }
    ui::BatchedBox& Transcript() override { return box; }
    void ShowErrorBox(const ui::ErrorBox& error) override
    {
        errorBoxes.push_back(error);
        shownWhenTheErrorBoxOpened.push_back(box.shown);
    }
    void AnnounceResult(const std::vector<inductive::Text>& lines) override
    {
        announcements.push_back(lines);
        shownWhenAnnounced.push_back(box.shown);
    }
};

// The window's behaviour over controls in memory, loaded as the window is.
struct MemoryWindow {
    MemoryWindow() { behaviour.Load(); }

    void Perform(const window_cases::Step& step)
    {
        switch (step.what) {
        case Do::Type:
        case Do::Paste:
            controls.Type(step.text);
            break;
        case Do::ChooseRule:
            controls.SelectOption(step.rule);
            behaviour.OptionClicked(step.rule);
            break;
        case Do::PressCheck:
            behaviour.CommandClicked(ui::kCheckButton);
            break;
        case Do::PressClear:
            behaviour.CommandClicked(ui::kClearButton);
            break;
        case Do::PressEnter:
            EXPECT_TRUE(behaviour.KeyPressed(Row("Text2", ui::kNoIndex), ui::Key::Enter));
            break;
        }
    }

    MemoryControls controls;
    ui::FormBehaviour behaviour{controls};
};

}  // namespace form_test
