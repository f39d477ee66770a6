// The glass grid's test report expiry marks and its "Check Substitution..." command, on the real
// window: the command is reached by a right-click on a row, as a user reaches it.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "WindowFixture.h"
#include "core/Fields.h"
#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GlassPanel.h"

namespace daz {
namespace {

const std::string kE1 = "4/16/4  Kestrel E1 Argon Certified,Kestrel Glass,1.1,0.69,,20240202-0001";
const std::string kE2 =
    "4/20/4  Kestrel E2 Argon Certified,Kestrel Glass,1.04,0.66,,20240202-0002[+20240209]";

class GlassReportsTest : public WindowFixture {
  protected:
    // Replaces `from` by `to` in the copied dataset before the window starts.
    void EditDataset(const std::string& from, const std::string& to) {
        const auto path = dir.path() / "DAZ.DAT";
        std::stringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        std::string text = bytes.str();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Makes `line` the current glass as a user finds it: under its supplier's tab.
    static void Choose(gui::MainWindow& w, const std::string& line) {
        MainForm& form = w.form();
        const auto& suppliers = form.glass().grid().supplierChoice.items;
        const auto it = std::find(suppliers.begin(), suppliers.end(), FieldAt(line, 1));
        ASSERT_NE(it, suppliers.end()) << line;
        w.Sync(form.SupplierChange(static_cast<int>(it - suppliers.begin())));
        w.Sync(form.SelectGlassLine(line));
        ASSERT_EQ(form.glass().grid().CurrentLine(), line);
    }

    static int RowOf(const MainForm& form, const std::string& line) {
        const auto& lines = form.glass().grid().workingLines;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Right-clicks the row of `line` and chooses `command` from the pop-up menu.
    static void RightClickAndChoose(gui::MainWindow& w, const std::string& line,
                                    const QString& command) {
        auto* panel = w.findChild<gui::GlassPanel*>();
        ASSERT_NE(panel, nullptr);
        QTableView* grid = panel->Grid();
        const int row = RowOf(w.form(), line);
        ASSERT_GE(row, 0) << line;
        grid->scrollTo(panel->Model()->index(row, 1));
        const QPoint at = grid->visualRect(panel->Model()->index(row, 1)).center();
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions()) {
                if (a->text() == command && a->isVisible()) {
                    chosen = true;
                    menu->close();
                    a->trigger();
                    return;
                }
            }
            menu->close();
        });
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menuEvent);
        QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, at);
        EXPECT_TRUE(chosen) << command.toStdString();
    }
};

// The grid says in words, in the tip and in the description, when a report has expired or is
// due; a report further off and an older line without a date are shown as before.
TEST_F(GlassReportsTest, ExpiredAndDueReportsAreMarked) {
    const std::string expired = kE1 + "[expires 20261212]";
    const std::string due = "20240202-0002[+20240209][expires 20270111]";
    EditDataset(kE1, expired);
    EditDataset("20240202-0002[+20240209]", due);
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    Choose(*w, expired);
    auto* panel = w->findChild<gui::GlassPanel*>();
    ASSERT_NE(panel, nullptr);
    const auto tip = [&](const std::string& line, int role) {
        const int row = RowOf(form, line);
        if (row < 0)
            return "(" + line + " is not listed)";
        return panel->Model()
            ->data(panel->Model()->index(row, gui::GlassGridModel::Specification), role)
            .toString()
            .toStdString();
    };
    EXPECT_NE(tip(expired, Qt::ToolTipRole).find("\nTest report expired on 12/12/2026"),
              std::string::npos);
    EXPECT_NE(tip(expired, Qt::AccessibleDescriptionRole).find("Test report expired on"),
              std::string::npos);
    const std::string dueLine =
        "4/20/4  Kestrel E2 Argon Certified,Kestrel Glass,1.04,0.66,," + due;
    EXPECT_NE(tip(dueLine, Qt::ToolTipRole).find("Test report expires on 11/01/2027, in 30 days"),
              std::string::npos);
    EXPECT_EQ(tip("4/16/4  Float/Kestrel E1 Argon,Kestrel Glass,1.12,0.69,", Qt::ToolTipRole),
              "4/16/4  Float/Kestrel E1 Argon");
    const auto& look = form.glass().grid().looks[static_cast<size_t>(RowOf(form, expired))];
    EXPECT_EQ(look.reportDue, ReportDue::Expired);
}

// The current glass is "from", the row right-clicked is "to"; the answer gives both licences'
// verdicts and the supplier notice.
TEST_F(GlassReportsTest, CheckSubstitutionFromTheMenu) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    Choose(*w, kE1);

    RightClickAndChoose(*w, kE2, "Check &Substitution...");
    ASSERT_EQ(dialogs.told.size(), 1u);
    const std::string& same = dialogs.told[0];
    EXPECT_NE(same.find("Check Substitution: Simplified licence: allowed (the band stays "),
              std::string::npos)
        << same;
    EXPECT_NE(same.find("Detailed licence: not allowed (the rating falls"), std::string::npos);
    EXPECT_NE(same.find("Current glass: 4/16/4  Kestrel E1 Argon Certified"), std::string::npos);
    EXPECT_EQ(same.find("within 10 days"), std::string::npos);
    EXPECT_EQ(form.glass().grid().CurrentLine(), kE2);  // the click chose the row, as it always did

    // Between two units of the user's own from different suppliers: a band lower, and the
    // notice.
    const std::string mine = "4/16/4 Mine,Own Glass Co,1.1,0.69";
    const std::string other = "4/16/4 Other,Else Glass Ltd,1.6,0.5";
    w->Sync(form.SaveUserGlassRecord(other, false));
    w->Sync(form.SaveUserGlassRecord(mine, false));
    ASSERT_EQ(form.glass().grid().CurrentLine(), mine);
    RightClickAndChoose(*w, other, "Check &Substitution...");
    ASSERT_EQ(dialogs.told.size(), 2u);
    const std::string& worse = dialogs.told[1];
    EXPECT_NE(worse.find("Simplified licence: not allowed (the band falls from "),
              std::string::npos)
        << worse;
    EXPECT_NE(worse.find("Current glass: 4/16/4 Mine (Own Glass Co)"), std::string::npos);
    EXPECT_NE(worse.find("from \"Own Glass Co\" to \"Else Glass Ltd\""), std::string::npos);
    EXPECT_NE(worse.find("within 10 days"), std::string::npos);

    // The current row itself: nothing to compare, said so.
    RightClickAndChoose(*w, other, "Check &Substitution...");
    ASSERT_EQ(dialogs.told.size(), 3u);
    EXPECT_NE(dialogs.told[2].find("The row clicked is the current glass"), std::string::npos);
}

}  // namespace
}  // namespace daz
