#include "dialogs/AboutForm.h"

#include <gtest/gtest.h>

#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

TEST(AboutForm, CountUpRacesToTheSimulationCountAndStops) {
    MemorySettingsStore store;
    AboutForm form(store, ".");
    Dataset d;
    d.SetLines(Section::Version, {"f", "l", "0042", "12/12/2026", "5000"});
    form.ShowVersion("20240202", d);
    EXPECT_EQ(form.edit1, "0042");
    EXPECT_EQ(form.edit2, "12/12/2026");
    form.CountUpTick([] { return 7; });
    EXPECT_EQ(form.edit4, "277");  // counter 2, then two random digits
    for (int i = 0; i < 100; ++i)
        form.CountUpTick([] { return 8; });
    EXPECT_EQ(form.edit4, "5000");  // never past the target
}

// The count-up waits for the dataset's figures: ticks before them change nothing (started with
// the window, it used to stop at once on an empty count); the same figures again leave the
// count where it ended, another dataset counts up again, and a count that is no number is shown
// as it is.
TEST(AboutForm, CountUpStartsWhenTheFiguresAreThere) {
    MemorySettingsStore store;
    AboutForm form(store, ".");
    const auto tick = [&form] { form.CountUpTick([] { return 8; }); };
    tick();
    EXPECT_FALSE(form.countingUp);
    EXPECT_EQ(form.edit4, "0");

    Dataset d;
    d.SetLines(Section::Version, {"f", "l", "0042", "12/12/2026", "38004"});
    form.ShowVersion("20240202", d);
    EXPECT_TRUE(form.countingUp);
    EXPECT_EQ(form.edit4, "0");
    tick();
    EXPECT_EQ(form.edit4, "288");
    for (int i = 0; i < 1000 && form.countingUp; ++i)
        tick();
    EXPECT_FALSE(form.countingUp);
    EXPECT_EQ(form.edit4, "38004");

    form.ShowVersion("20240202", d);  // the About box opened later
    EXPECT_FALSE(form.countingUp);
    EXPECT_EQ(form.edit4, "38004");

    d.SetLines(Section::Version, {"f", "l", "0043", "13/12/2026", "39000"});
    form.ShowVersion("20240202", d);  // a newer dataset
    EXPECT_TRUE(form.countingUp);
    EXPECT_EQ(form.edit4, "0");

    for (const char* count : {"", "many"}) {
        d.SetLines(Section::Version, {"f", "l", "0044", "14/12/2026", count});
        form.ShowVersion("20240202", d);
        EXPECT_FALSE(form.countingUp);
        EXPECT_EQ(form.edit4, count);
    }
}

TEST(AboutForm, SplashAndAboutBoxAndTheUpdatePreference) {
    MemorySettingsStore store;
    AboutForm form(store, ".");
    form.StartSplash();
    EXPECT_TRUE(form.PictureClickCloses());  // a click closes the splash
    EXPECT_TRUE(form.progressPanelVisible);
    form.FinishLoad();
    EXPECT_FALSE(form.PictureClickCloses());  // but not the About box
    EXPECT_FALSE(form.progressPanelVisible);
    EXPECT_TRUE(form.checkBoxUpdate);
    form.AutoUpdateChange(false);
    EXPECT_EQ(store.ReadText("AutoUpdate", ""), "0");
}

TEST(AboutForm, HelpDocumentFromTheGlassFolder) {
    testing::TempFolder dir;
    MemorySettingsStore store;
    AboutForm form(store, dir.path());
    EXPECT_FALSE(form.HelpDocument());
    dir.Write("Glass/readme.PDF", "%PDF");
    ASSERT_TRUE(form.HelpDocument());
    EXPECT_EQ(form.HelpDocument()->filename().string(), "readme.PDF");
}

}  // namespace
}  // namespace daz
