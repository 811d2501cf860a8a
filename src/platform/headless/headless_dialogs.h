// Save and print dialogs that answer from a script instead of asking a person. Each answer is
// used by one dialog, in the order given; with no answer waiting, a dialog is cancelled. Like
// the desktop's, each dialog lets the game window keep itself while it is "open".
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class HeadlessDialogs final : public Dialogs {
public:
    void answerSave(std::string path);
    void answerSaveCancel();
    // The print dialog is confirmed with a printable page `widthPoints` wide (A4-shaped); the
    // page is written to `pdfPath` as a one-page PDF.
    void answerPrint(std::string pdfPath, double widthPoints);
    void answerPrintCancel();

    SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) override;
    PrintOutcome print(const std::function<void(cairo_t*, double width, double height)>& drawPage) override;

    int saveRequests() const { return saveRequests_; }
    int printRequests() const { return printRequests_; }
    const std::string& lastSuggestedName() const { return lastSuggestedName_; }
    // The files a confirmed dialog could not write, in order: whoever scripted the answer must
    // hear of it, not only the player.
    const std::vector<std::string>& failedWrites() const { return failedWrites_; }

private:
    struct SaveAnswer {
        bool confirm = false;
        std::string path;
    };
    struct PrintAnswer {
        bool confirm = false;
        std::string path;
        double width = 0;
    };
    std::deque<SaveAnswer> saveAnswers_;
    std::deque<PrintAnswer> printAnswers_;
    int saveRequests_ = 0;
    int printRequests_ = 0;
    std::string lastSuggestedName_;
    std::vector<std::string> failedWrites_;
};

}  // namespace platform
