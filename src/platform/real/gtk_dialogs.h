// The desktop's own save and print dialogs, through GTK3. GTK costs about 100 MB, so it is
// started only when the first dialog opens; without a display every dialog counts as cancelled.
#pragma once

#include "platform/services.h"

namespace platform {

class GtkDialogs final : public Dialogs {
public:
    // What printing to a file suggests, in the folder pictures are saved to.
    static constexpr const char* kPrintFileName = "quillaby.pdf";

    // Save: a file chooser in the user's Pictures folder, asking before it overwrites a file,
    // never larger than the screen.
    SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) override;
    // Print: the system print dialog for one page, without a preview; Failed when GTK reports the
    // job could not be made or sent.
    PrintOutcome print(const std::function<void(cairo_t*, double width, double height)>& drawPage) override;

    // A message box telling why the game cannot start; false when GTK has no display.
    bool showError(const std::string& title, const std::string& message);

    // The user's Pictures folder (as the desktop names it), or the home folder where there is none.
    static const char* picturesFolder();

private:
    bool ready();

    enum class Gtk { Untried, Ready, Unavailable };
    Gtk gtk_ = Gtk::Untried;
};

}  // namespace platform
