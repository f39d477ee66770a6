#include "dialogs/AboutForm.h"

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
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
    form.Timer2Timer([] { return 7; });
    EXPECT_EQ(form.edit4, "277");  // counter 2, then two random digits
    for (int i = 0; i < 100; ++i)
        form.Timer2Timer([] { return 8; });
    EXPECT_EQ(form.edit4, "5000");  // never past the target
}

TEST(AboutForm, SplashAndAboutBoxAndTheUpdatePreference) {
    MemorySettingsStore store;
    AboutForm form(store, ".");
    form.StartSplash();
    EXPECT_TRUE(form.Image1MouseDown());  // a click closes the splash
    EXPECT_TRUE(form.progressPanelVisible);
    form.FinishLoad();
    EXPECT_FALSE(form.Image1MouseDown());  // but not the About box
    EXPECT_FALSE(form.progressPanelVisible);
    EXPECT_TRUE(form.checkBoxUpdate);
    form.CheckBoxUpdateClick(false);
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
