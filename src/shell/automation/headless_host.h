// The automation host over the headless platform services.
#pragma once

#include "platform/headless/headless_services.h"
#include "shell/automation/host.h"

namespace shell::automation {

// Passes the automation calls straight on to the headless dialogs, adverts, links, log and speech,
// so that script code can run without knowing those services. It keeps no copy of their records
// and does not own them: the services must outlive it.
class HeadlessHost final : public AutomationHost {
public:
    explicit HeadlessHost(platform::HeadlessServices& s) : s_(s) {}
    void answerSave(const std::string& file) override { s_.dialogs.answerSave(file); }
    void answerSaveCancel() override { s_.dialogs.answerSaveCancel(); }
    void answerPrint(const std::string& pdf, double width) override { s_.dialogs.answerPrint(pdf, width); }
    void answerPrintCancel() override { s_.dialogs.answerPrintCancel(); }
    void setAdsFill(bool fill) override { s_.ads.fill(fill); }
    std::vector<std::string> opened() const override { return s_.urls.opened(); }
    // Filled by position: the order must match AdCounts, whose members are all ints, so a swap
    // would still compile.
    AdCounts ads() const override { return {s_.ads.initialised(), s_.ads.loads(), s_.ads.shown()}; }
    std::vector<std::string> logLines() const override { return s_.log.lines(); }
    std::vector<std::string> failedWrites() const override { return s_.dialogs.failedWrites(); }
    std::vector<platform::Utterance> spoken() const override { return s_.speech.said(); }

private:
    platform::HeadlessServices& s_;
};

}  // namespace shell::automation
