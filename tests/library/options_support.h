#pragma once

#include "library/kngui.h"
#include "modal_driver.h"
#include "support/find_child.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kn::testing {

// Stand-ins for the tracker's password routines. The stored form is the password reversed, so a
// routine's answer can be told from its argument. Every call is recorded ("" for a null block).
struct PasswordCalls {
    std::vector<std::string> decoded;
    std::vector<std::string> encoded;
    int nullBlocks = 0;
};
PasswordCalls& passwordCalls();
const char* reversingDecode(uintptr_t block);
const char* reversingEncode(uintptr_t block);
const char* nullDecode(uintptr_t block);

struct OptionsRun {
    int answer = -1;
    QStringList messages; // the texts of the message boxes shown, in order
};

struct OptionsCall {
    uint32_t firstStart = 0;
    KnPasswordFunction decode = reversingDecode;
    KnPasswordFunction encode = reversingEncode;
};

// Shows the options dialog and runs the action in it; the action ends by closing the dialog.
OptionsRun runOptions(const std::function<void(QWidget*)>& action, OptionsCall call = {});

void clickSave(QWidget* dialog);
void clickCancel(QWidget* dialog);

} // namespace kn::testing
