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

bool HeadlessDialogs::saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) {
    ++saveRequests_;
    lastSuggestedName_ = suggestedName;
    if (saveAnswers_.empty()) return false;
    SaveAnswer answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    if (!answer.confirm) return false;
    if (writeFileAtomically(answer.path, bytes)) return true;
    failedWrites_.push_back(answer.path);
    return false;
}

bool HeadlessDialogs::print(const std::function<void(cairo_t*, double width, double height)>& drawPage) {
    ++printRequests_;
    if (printAnswers_.empty()) return false;
    PrintAnswer answer = std::move(printAnswers_.front());
    printAnswers_.pop_front();
    if (!answer.confirm) return false;
    if (writeOnePagePdf(answer.path, answer.width, drawPage)) return true;
    failedWrites_.push_back(answer.path);
    return false;
}

}  // namespace platform
