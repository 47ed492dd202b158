#include "platform/default_program.h"

#include <iterator>
#include <shlwapi.h>
#include <windows.h>

namespace kn {

// The program the shell's "open" verb starts for the extension, as ShellExecuteW would find it.
bool spreadsheetProgramRegistered() {
    wchar_t executable[MAX_PATH * 2];
    DWORD size = static_cast<DWORD>(std::size(executable));
    const HRESULT result =
        AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE, L".xlsx", L"open", executable, &size);
    return result == S_OK && executable[0] != L'\0';
}

} // namespace kn
