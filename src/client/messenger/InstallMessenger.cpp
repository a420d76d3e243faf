/*
 * Registers the makers of the two messenger screens and the messenger's server answers, and lends
 * other code a narrow port onto the mail screen. The port keeps no pointer to a screen: its calls
 * look up the shown unique menu afresh and give an empty result, or do nothing, when that menu is
 * not the mail.
 */
#include "client/messenger/InstallMessenger.h"

#include <memory>

#include "client/Services.h"
#include "client/ports/Messenger.h"
#include "client/messenger/ChatClass.h"
#include "client/messenger/MailClass.h"
#include "client/messenger/MessengerAnswers.h"
#include "client/ports/Navigation.h"
#include "client/ports/Topics.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// What the tutorial reaches of the mail screen while it is the shown unique menu.
class MessengerPort final : public Messenger {
public:
    std::vector<std::string> reportRowIds() override {
        auto* mail = shownMail();
        // An empty result covers both a mail that is not shown and a report list that is not open.
        if (!mail || !mail->listOpen("reports")) return {};
        return mail->reportsSequence;
    }
    engine::Handle<engine::DisplayObject> reportRow(const std::string& reportId) override {
        auto* mail = shownMail();
        if (!mail) return {};
        // Looked up with find, since operator[] would leave an empty list or row behind for an
        // unknown id.
        auto list = mail->rowLists.find("reports");
        if (list == mail->rowLists.end()) return {};
        auto row = list->second.rows.find(reportId);
        return row == list->second.rows.end() ? engine::Handle<engine::DisplayObject>{} : engine::Handle<engine::DisplayObject>(row->second.bg);
    }
    engine::Handle<engine::DisplayObject> closeButton() override {
        auto* mail = shownMail();
        if (!mail) return {};
        // The report viewer lies over the mail window, so its button goes first while it is open.
        if (mail->reportMainWindow && mail->reportMainWindow->closeButton) return mail->reportMainWindow->closeButton;
        return mail->mainWindow ? engine::Handle<engine::DisplayObject>(mail->mainWindow->closeButton) : engine::Handle<engine::DisplayObject>{};
    }
    void getReportInfo(const std::string& reportId) override {
        if (auto* mail = shownMail()) mail->getReportInfo(reportId);
    }

private:
    static MailClass* shownMail() { return offered<MailClass>(services().port<Navigation>().shownUniqueMenu()); }
};

}  // namespace

void installMessenger() {
    screenMakers().addUnique("chatMenu", [] { return std::make_shared<ChatClass>(); });
    screenMakers().addUnique("mailMenu", [] { return std::make_shared<MailClass>(); });
    services().answers.add(registerMessengerAnswers);
    services().adopt<Messenger>(std::make_shared<MessengerPort>());
}

}  // namespace client
