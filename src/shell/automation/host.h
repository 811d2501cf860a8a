// What the automation tool controls and reads besides the game itself: the scripted answers of
// the dialogs and the advert service, and the records of the headless services.
#pragma once

#include <string>

#include "platform/headless/headless_speech.h"
#include <vector>

namespace shell::automation {

struct AdCounts {
    int initialised = 0, loads = 0, shown = 0;
};

class AutomationHost {
public:
    virtual ~AutomationHost() = default;
    virtual void answerSave(const std::string& file) = 0;
    virtual void answerSaveCancel() = 0;
    virtual void answerPrint(const std::string& pdfFile, double widthPoints) = 0;
    virtual void answerPrintCancel() = 0;
    virtual void setAdsFill(bool fill) = 0;
    virtual std::vector<std::string> opened() const = 0;
    virtual AdCounts ads() const = 0;
    virtual std::vector<std::string> logLines() const = 0;
    // Files the scripted dialogs were told to write and could not, in order.
    virtual std::vector<std::string> failedWrites() const = 0;
    // The lines the voice said, in order, each with its language.
    virtual std::vector<platform::Utterance> spoken() const = 0;
};

}  // namespace shell::automation
