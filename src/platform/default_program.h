#pragma once

namespace kn {

// Whether the user's system names a default program for spreadsheet workbooks (.xlsx). Opening a
// file reports success even when nothing can open it, so this is asked first.
bool spreadsheetProgramRegistered();

} // namespace kn
