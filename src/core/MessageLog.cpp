// The message log: the five most recent messages, the newest in white after a prompt sign and
// the four before it in grey, oldest first, with a blinking cursor after them.
#include "core/GameController.h"

void GameController::displayMessage(const std::string& newIncomingText) {
    textMessage5 = textMessage4;
    textMessage4 = textMessage3;
    textMessage3 = textMessage2;
    textMessage2 = textMessage1;
    textMessage1 = newIncomingText;
    if (messageObserver) messageObserver(newIncomingText);
    // Four grey lines, oldest first, then the newest in white after the prompt. Appended piece by
    // piece into the kept string, so a message makes no temporary strings.
    std::string& t = messageLogFullText;
    t.assign("<color=#AAAAAA>");
    t.append(". ").append(textMessage5).append("\n. ").append(textMessage4);
    t.append("\n. ").append(textMessage3).append("\n. ").append(textMessage2);
    t.append("\n").append("</color>").append("<color=#FFFFFF>");
    t.append("> ").append(textMessage1).append("</color>");
    showMessageLog();
}
