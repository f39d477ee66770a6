// The real glass dialog on the offscreen platform, driven through its widgets with QTest: boxes
// filled by typing, a validation message, a save; the keyboard; a report attached and opened.
#include "gui/dialogs/GlassDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ScriptedDialogs.h"
#include "core/Utf8Path.h"
#include "dialogs/GlassSpecFakes.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using gui::GlassDialog;

// Fixture owning one GlassDialog built over a temporary folder, a fixed clock, a fake host and
// scripted dialogs. `messages` and `opened` gather what the dialog tells and opens, so a test
// checks them once the modal call has returned.
class GlassDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each message box the dialog would show is recorded as "caption: text" and not shown, so
        // no modal box blocks the offscreen run.
        dialogs.tell = [this](QMessageBox::Icon, const QString& caption, const QString& text) {
            messages.push_back((caption + ": " + text).toStdString());
        };
        // Opening a URL is recorded and reported as succeeded, so no desktop viewer starts.
        dialogs.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
    }

    // A missing widget is recorded as a failure naming it, and null is still returned to the
    // caller.
    template <typename T>
    T* Find(const char* name) {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Runs `steps` inside the dialog's modal loop; a dialog the steps leave open is closed, so
    // that a failing test cannot hang.
    void WhileShown(std::function<void()> steps) {
        // The steps are queued on the event loop, so WhileShown must come before ExecAdd or
        // ExecEdit, whose modal loop then runs them. `steps` is captured by value because it runs
        // after this call has returned.
        QTimer::singleShot(0, &dialog, [this, steps] {
            steps();
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
    }

    static void Retype(QLineEdit* edit, const QString& text) {
        // Selecting first makes the typed text replace the box's whole content, such as Memo2's
        // starting "X", and not add to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A refused box is marked by a pure red Base colour in its palette; any other shade counts as
    // not red.
    static bool IsRed(QLineEdit* edit) {
        return edit->palette().color(QPalette::Base) == QColor(255, 0, 0);
    }

    // With DAZ_SCREENSHOT_DIR set, the dialog as it looks now, for a person to check.
    void Screenshot(const char* name) {
        const QString folder = qEnvironmentVariable("DAZ_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog.grab().save(folder + "/" + name);
    }

    testing::TempFolder dir;
    FixedClock clock{DateTime{2024, 2, 2, 10, 0, 0}};
    testing::FakeGlassHost host;
    gui::ScriptedDialogs dialogs;
    // Declared after the four members it takes, since members are built in declaration order.
    GlassDialog dialog{dir.path(), clock, host, dialogs};
    std::vector<std::string> messages;
    std::vector<QUrl> opened;
};

TEST_F(GlassDialogTest, TypedUnitIsCheckedThenSaved) {
    WhileShown([this] {
        auto* centrePane = Find<QLineEdit>("EditCP");
        auto* save = Find<QPushButton>("BtnSave");
        ASSERT_TRUE(centrePane && save);
        EXPECT_EQ(dialog.windowTitle(), "Add Glass Specification");
        EXPECT_EQ(Find<QLineEdit>("Memo2")->text(), "X");
        EXPECT_FALSE(Find<QLineEdit>("Memo4")->isVisible());

        // RadioButton2 shows Memo4, so the saved line begins 6.4/16/4/12/4 from Memo1 6.4, Memo2
        // 16 and Memo4 12.
        QTest::mouseClick(Find<QRadioButton>("RadioButton2"), Qt::LeftButton);
        EXPECT_TRUE(Find<QLineEdit>("Memo4")->isVisible());
        Retype(Find<QLineEdit>("Memo1"), "6.4");
        Retype(Find<QLineEdit>("Memo2"), "16");
        Retype(Find<QLineEdit>("Memo4"), "12");
        QTest::keyClicks(Find<QLineEdit>("EditSpecClean"), "Low-E Argon");
        QTest::keyClicks(Find<QLineEdit>("EditSupplier"), "Pilkington");
        QTest::keyClicks(centrePane, "6.5");
        QTest::keyClicks(Find<QLineEdit>("Memog"), "63");
        ASSERT_FALSE(host.liveEdits.empty());
        // The host sees edits as they are typed: "63" in Memog arrives as 0.63, paired with the
        // centre pane's 6.5.
        EXPECT_EQ(host.liveEdits.back(), std::make_pair(std::string("6.5"), std::string("0.63")));

        // 6.5 lies outside 0.1 to 6, so Save gives one message, keeps the dialog open and turns
        // only the centre pane red.
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  "Error: ERROR Invalid Entry:\n\nCentre Pane Value must be between 0.1 and 6");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(IsRed(centrePane));
        EXPECT_FALSE(IsRed(Find<QLineEdit>("EditSupplier")));
        Screenshot("glass-dialog-invalid.png");

        Retype(centrePane, "0.6");
        EXPECT_FALSE(IsRed(centrePane));              // white again as soon as it passes
        // With 0.6 valid, the default Save accepts, so ExecAdd returns true and the host writes
        // once with no further message.
        QTest::keyClick(centrePane, Qt::Key_Return);  // "Save" is the default button
    });
    EXPECT_TRUE(dialog.ExecAdd());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(host.userGlass,
              std::vector<std::string>{"6.4/16/4/12/4  Low-E Argon,Pilkington,0.6,0.63,,"});
    EXPECT_EQ(host.writes, 1);
}

TEST_F(GlassDialogTest, KeyboardReachesEveryControlInReadingOrderAndEscCancels) {
    std::vector<QString> visited;
    WhileShown([&] {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Find<QRadioButton>("RadioButton1")->setFocus();
        // Ten Tabs record ten stops, the length of `expected`; the box reached after each Tab is
        // read from the application's focus.
        for (int i = 0; i < 10; ++i) {
            visited.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Esc from any box cancels.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Escape rejects, so ExecEdit returns false, and the host is asked to reselect once and never
    // to save.
    EXPECT_FALSE(dialog.ExecEdit({"4/16/4  Low-E", "Pilkington", "1.2", "0.6", ""}, true));
    const std::vector<QString> expected{"RadioButton1",  "Memo1",        "Memo2",  "Memo3",
                                        "EditSpecClean", "EditSupplier", "EditCP", "Memog",
                                        "ButtonAdd",     "Label34"};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(host.reselects, 1);
    EXPECT_EQ(host.saves, 0);
}

TEST_F(GlassDialogTest, AttachedReportOpensWithTheDesktopViewer) {
    dir.Write("in/report.pdf", "%PDF-1.4\n%%EOF\n");
    dialogs.openPdf = [this] {
        // The chosen PDF sits under in/; ButtonAdd copies it into the Glass folder as
        // 20240202-0001.pdf, and that copy is what the Open button passes on.
        return QString::fromStdString(PathToUtf8(dir.path() / "in/report.pdf"));
    };
    WhileShown([this] {
        QTest::mouseClick(Find<QPushButton>("ButtonAdd"), Qt::LeftButton);
        EXPECT_TRUE(messages.empty());
        auto* open = Find<QPushButton>("ButtonOpen");
        EXPECT_TRUE(open->isVisible());
        EXPECT_FALSE(Find<QPushButton>("ButtonAdd")->isVisible());
        EXPECT_EQ(Find<QLabel>("LabelAdded")->text(), "Report Added 02/02/2024");
        QTest::mouseClick(Find<QPushButton>("ButtonValidate"), Qt::LeftButton);
        EXPECT_EQ(Find<QLabel>("LabelValid")->text(), "Report Valid 02/02/2024");
        Screenshot("glass-dialog-report.png");
        QTest::mouseClick(open, Qt::LeftButton);
        // Button13 closes without saving, so ExecAdd returns false although a report was attached.
        QTest::mouseClick(Find<QPushButton>("Button13"), Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.ExecAdd());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(Utf8ToPath(opened[0].toLocalFile().toStdString())),
              dir.path() / "Glass" / "20240202-0001.pdf");
}

// An expired report says so in words, in bold and colour; one without an expiry shows no line.
TEST_F(GlassDialogTest, TheReportExpiryIsShown) {
    dir.Write("Glass/20240202-0001.pdf", "%PDF-1.4\n%%EOF\n");
    // The clock is set to the day named in the line's [expires ...] field, which the label already
    // shows as expired, in bold.
    clock.Set(DateTime{2027, 3, 5, 9, 0, 0});
    WhileShown([this] {
        auto* expiry = Find<QLabel>("expiryLabel");
        EXPECT_TRUE(expiry->isVisible());
        EXPECT_EQ(expiry->text(), "Test report expired on 05/03/2027");
        EXPECT_NE(expiry->styleSheet().indexOf("bold"), -1);
        Screenshot("glass-dialog-expired.png");
        QTest::mouseClick(Find<QPushButton>("Button13"), Qt::LeftButton);
    });
    // The fifth field holds the report name with its bracketed dates; here it has an [expires ...]
    // part, and in the second ExecEdit it has none, so that label stays hidden.
    dialog.ExecEdit(
        {"4/16/4  Low-E", "Pilkington", "1.2", "0.6", "20240202-0001[+20240305][expires 20270305]"},
        true);
    // Queued only after the first ExecEdit has returned, so these steps run inside the second one.
    WhileShown([this] {
        EXPECT_FALSE(Find<QLabel>("expiryLabel")->isVisible());
        QTest::mouseClick(Find<QPushButton>("Button13"), Qt::LeftButton);
    });
    dialog.ExecEdit({"4/16/4  Low-E", "Pilkington", "1.2", "0.6", "20240202-0001[+20240305]"},
                    true);
}

}  // namespace
}  // namespace daz
