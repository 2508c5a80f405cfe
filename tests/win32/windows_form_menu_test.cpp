// The text boxes' context menus of the Windows window: the shared table's
// Bulgarian entries, opened by a right click or from the keyboard, zoomed
// too, and what choosing an entry by its access key does.

#include "form_test.h"

#include "context_menu.h"
#include "wide_text.h"

namespace windows_test {

namespace {

std::vector<std::wstring> Widened(const std::vector<std::string>& texts)
{
    std::vector<std::wstring> wide;
    for (const std::string& text : texts)
        wide.push_back(ui::Widen(text));
    return wide;
}

// The access key of the menu's entry for `action`: the letter after "&".
std::wstring AccessKey(ui::EditAction action)
{
    for (const ui::ContextMenuEntry& entry : ui::kTextBoxMenu) {
        if (entry.action == action) {
            const std::wstring caption = ui::Widen(entry.caption);
            return caption.substr(caption.find(L'&') + 1, 1);
        }
    }
    return {};
}

class WindowsFormMenu : public FormTest {
protected:
    // Opens the box's menu with a right click and chooses `action` by its
    // access key; what the menu offered.
    SeenMenu Choose(const window_cases::ControlName& box, ui::EditAction action)
    {
        watcher.AnswerMenusWith(AccessKey(action));
        ClickOn(box, true);
        watcher.AnswerMenusWith({});
        return watcher.menus.empty() ? SeenMenu{} : watcher.menus.back();
    }
    bool Enabled(const SeenMenu& menu, const char* entry)
    {
        for (std::size_t i = 0; i < menu.entries.size(); ++i) {
            if (menu.entries[i] == ui::Widen(entry))
                return menu.enabled[i];
        }
        ADD_FAILURE() << "no entry " << entry;
        return false;
    }

    // Each box's menu by a right click and by Shift+F10: the shared entries,
    // and the desktop's own after them.
    void ExpectEachBoxsMenu()
    {
        for (const window_cases::ContextMenuCase& menu : window_cases::kContextMenus) {
            SCOPED_TRACE(window_cases::ObjectName(menu.control));
            std::vector<std::string> entries = menu.entries;
            entries.insert(entries.end(), menu.desktopEntries.begin(), menu.desktopEntries.end());
            const std::size_t before = watcher.menus.size();
            ClickOn(menu.control, true);
            ASSERT_EQ(watcher.menus.size(), before + 1) << "no menu came up";
            EXPECT_EQ(watcher.menus.back().entries, Widened(entries));
            // And from the keyboard, at the caret.
            EXPECT_EQ(GetFocus(), Control(menu.control));
            Press(VK_F10, kShift);
            ASSERT_EQ(watcher.menus.size(), before + 2) << "Shift+F10 opened no menu";
            EXPECT_EQ(watcher.menus.back().entries, Widened(entries));
        }
    }
};

TEST_F(WindowsFormMenu, EachTextBoxHasTheSharedBulgarianEntries)
{
    ExpectEachBoxsMenu();
}

TEST_F(WindowsFormMenu, ZoomedTheMenusAreTheSame)
{
    Press(VK_OEM_PLUS, kControl);
    Press(VK_OEM_PLUS, kControl);
    ASSERT_EQ(zoom.percent(), 150);
    ExpectEachBoxsMenu();
    EXPECT_EQ(zoom.percent(), 150);
}

TEST_F(WindowsFormMenu, TheLockedTranscriptIsSelectedAndCopiedWhole)
{
    const SeenMenu first = Choose(kTranscript, ui::EditAction::SelectAll);
    EXPECT_FALSE(Enabled(first, "Копиране")) << "nothing is selected yet";
    EXPECT_TRUE(Enabled(first, "Избиране на всичко"));
    SetClipboardText(L"");
    const SeenMenu second = Choose(kTranscript, ui::EditAction::Copy);
    EXPECT_TRUE(Enabled(second, "Копиране"));
    EXPECT_FALSE(Enabled(second, "Избиране на всичко")) << "all is selected";
    EXPECT_EQ(ClipboardText(), ui::Widen(RowOf(kTranscript).text));
    EXPECT_EQ(form->transcriptText(), RowOf(kTranscript).text);
}

// The box keeps its limit of 4 for a paste too; undo takes the paste back,
// and "Повтаряне" puts it in again.
TEST_F(WindowsFormMenu, TheNumberBoxPastesUndoesAndRedoes)
{
    SetClipboardText(L"98765");
    const SeenMenu fresh = Choose(kNumberBox, ui::EditAction::SelectAll);
    EXPECT_FALSE(Enabled(fresh, "Отмяна"));
    EXPECT_FALSE(Enabled(fresh, "Повтаряне"));
    EXPECT_TRUE(Enabled(fresh, "Поставяне"));
    Choose(kNumberBox, ui::EditAction::Paste);
    EXPECT_EQ(Shown(kNumberBox), L"9876");
    const SeenMenu pasted = Choose(kNumberBox, ui::EditAction::Undo);
    EXPECT_TRUE(Enabled(pasted, "Отмяна"));
    EXPECT_FALSE(Enabled(pasted, "Повтаряне"));
    EXPECT_EQ(Shown(kNumberBox), L"7");
    const SeenMenu undone = Choose(kNumberBox, ui::EditAction::Redo);
    EXPECT_FALSE(Enabled(undone, "Отмяна"));
    EXPECT_TRUE(Enabled(undone, "Повтаряне"));
    EXPECT_EQ(Shown(kNumberBox), L"9876");
    ClickOn(kCheck);
    EXPECT_EQ(form->transcriptText(), window_cases::ExpectedTranscript({"", {}, 0, "9876", nullptr, nullptr}));
}

}  // namespace

}  // namespace windows_test
