#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/real/gtk_dialogs.h"

namespace {

// Without a display GTK cannot start: the dialogs answer as if cancelled and never draw.
TEST(GtkDialogs, WithoutADisplayEveryDialogIsCancelled) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    platform::GtkDialogs dialogs;
    bool drawn = false;
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {1, 2, 3}), platform::SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.print([&](cairo_t*, double, double) { drawn = true; }), platform::PrintOutcome::Cancelled);
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {1, 2, 3}), platform::SaveOutcome::Cancelled);
    EXPECT_FALSE(drawn);
}

}  // namespace
