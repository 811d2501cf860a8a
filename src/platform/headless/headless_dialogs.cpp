/*
 * Answers each save or print request from the front of its own queue, and really writes the file
 * when the answer confirms. Saves and prints don't use up each other's answers.
 */
#include "platform/headless/headless_dialogs.h"

#include "platform/file_io.h"
#include "platform/pdf_page.h"

namespace platform {

void HeadlessDialogs::answerSave(std::string path) { saveAnswers_.push_back({true, std::move(path)}); }
void HeadlessDialogs::answerSaveCancel() { saveAnswers_.push_back({false, {}}); }
void HeadlessDialogs::answerPrint(std::string pdfPath, double widthPoints) {
    printAnswers_.push_back({true, std::move(pdfPath), widthPoints});
}
void HeadlessDialogs::answerPrintCancel() { printAnswers_.push_back({false, {}, 0}); }

// The request is counted before an answer is sought, so cancelled dialogs count too. After one
// answerSave, two calls can give Saved and then Cancelled, with saveRequests() at 2.
SaveOutcome HeadlessDialogs::saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) {
    ++saveRequests_;
    lastSuggestedName_ = suggestedName;
    keepWindow();
    if (saveAnswers_.empty()) return SaveOutcome::Cancelled;
    SaveAnswer answer = std::move(saveAnswers_.front());
    // The answer is used up before the write, so a failed write is not retried by the next dialog.
    saveAnswers_.pop_front();
    if (!answer.confirm) return SaveOutcome::Cancelled;
    if (writeFileAtomically(answer.path, bytes)) return SaveOutcome::Saved;
    failedWrites_.push_back(answer.path);
    return SaveOutcome::Failed;
}

PrintOutcome HeadlessDialogs::print(const std::function<void(cairo_t*, double width, double height)>& drawPage) {
    ++printRequests_;
    keepWindow();
    if (printAnswers_.empty()) return PrintOutcome::Cancelled;
    PrintAnswer answer = std::move(printAnswers_.front());
    printAnswers_.pop_front();
    if (!answer.confirm) return PrintOutcome::Cancelled;
    // drawPage is handed on only here, so a cancelled print never draws the page.
    if (writeOnePagePdf(answer.path, answer.width, drawPage)) return PrintOutcome::Printed;
    failedWrites_.push_back(answer.path);
    return PrintOutcome::Failed;
}

}  // namespace platform
