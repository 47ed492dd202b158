/*
 * Checks what the options dialog hands to its password routines and drives that dialog through a
 * ModalDriver. The routines answer with the reversed text and log each call in one shared
 * PasswordCalls object. runOptions clears that log, so it only ever describes the latest run.
 */
#include "options_support.h"

#include "tracker_folder_fixture.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace kn::testing {

namespace {

// A zero block counts as a null call and yields an empty string. Any other block is copied and
// then released with std::free, so it must come from malloc-style allocation.
std::string takeBlock(uintptr_t block) {
    if (block == 0) {
        ++passwordCalls().nullBlocks;
        return {};
    }
    char* text = reinterpret_cast<char*>(block);
    std::string copy(text);
    std::free(text); // the block belongs to the routine
    return copy;
}

std::string reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

PasswordCalls& passwordCalls() {
    static PasswordCalls calls;
    return calls;
}

const char* reversingDecode(uintptr_t block) {
    // The string is static so the returned pointer stays valid after return, until the next call
    // of this routine. For a block holding "abc", "abc" is recorded and "cba" returned.
    static std::string answer;
    passwordCalls().decoded.push_back(takeBlock(block));
    answer = reversed(passwordCalls().decoded.back());
    return answer.c_str();
}

const char* reversingEncode(uintptr_t block) {
    static std::string answer;
    passwordCalls().encoded.push_back(takeBlock(block));
    answer = reversed(passwordCalls().encoded.back());
    return answer.c_str();
}

// The block is still taken, so it is freed and a null block is counted, before null is returned.
const char* nullDecode(uintptr_t block) {
    takeBlock(block);
    return nullptr;
}

OptionsRun runOptions(const std::function<void(QWidget*)>& action, OptionsCall call) {
    // This reset gives each run empty lists and a zero null count.
    passwordCalls() = {};
    ModalDriver driver;
    // The action is registered before showOptions is called, because it must act on the dialog
    // while that call is still open.
    driver.onWindow(QStringLiteral("TForm3"), action);
    OptionsRun run;
    run.answer = kngui().showOptions(0, call.firstStart, call.decode, call.encode);
    run.messages = driver.messages();
    EXPECT_FALSE(driver.timedOut()) << "the dialog had to be closed by force";
    EXPECT_TRUE(driver.allActionsRan());
    EXPECT_EQ(findWindow(QStringLiteral("TForm3")), nullptr) << "the dialog is destroyed after the call";
    return run;
}

void clickSave(QWidget* dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
}

void clickCancel(QWidget* dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, "Button2"), Qt::LeftButton);
}

} // namespace kn::testing
