// The message log: the five most recent messages, the newest in white after a prompt sign and
// the four before it in grey, oldest first, with a blinking cursor after them.
#include "core/GameController.h"
#include "view/FlashingCursor.h"

void GameController::displayMessage(const std::string& newIncomingText) {
    textMessage5 = textMessage4;
    textMessage4 = textMessage3;
    textMessage3 = textMessage2;
    textMessage2 = textMessage1;
    textMessage1 = newIncomingText;
    if (messageObserver) messageObserver(newIncomingText);
    messageLogFullText.clear();
    for (const std::string* part :
         {&textMessage5, &textMessage4, &textMessage3, &textMessage2, &textMessage1}) {
        if (part == &textMessage5) messageLogFullText += "<color=#AAAAAA>. ";
        else if (part == &textMessage1) messageLogFullText += "\n</color><color=#FFFFFF>> ";
        else messageLogFullText += "\n. ";
        messageLogFullText += *part;
    }
    messageLogFullText += "</color>";
    if (!readoutElement1) return;
    if (auto* cursor = readoutElement1->get<FlashingCursor>())
        cursor->SetText(messageLogFullText);
    else
        readoutElement1->text.set(messageLogFullText);
}
