#pragma once

namespace kn::testing {

// The time text of a report's time columns: hours of a sum of seconds with at least two digits,
// then minutes and seconds with two, joined by ":".
inline constexpr const char* kTimeText =
    "If(Int(Sum(DisplayLog.Seconds)/3600)>9,Str(Int(Sum(DisplayLog.Seconds)/3600)),'0'+Str(Int(Sum("
    "DisplayLog.Seconds)/3600)))+':'+if(DIV(Sum(DisplayLog.Seconds) - DIV(Sum(DisplayLog.Seconds),3600)*3600,"
    "60)>9,Str(DIV(Sum(DisplayLog.Seconds) - DIV(Sum(DisplayLog.Seconds),3600)*3600,60)),'0'+Str(DIV(Sum("
    "DisplayLog.Seconds) - "
    "DIV(Sum(DisplayLog.Seconds),3600)*3600,60)))+':'+if((Sum(DisplayLog.Seconds)-60*Int("
    "Sum(DisplayLog.Seconds)/60))>9,Str((Sum(DisplayLog.Seconds)-60*Int(Sum(DisplayLog.Seconds)/"
    "60))),'0'+(Sum("
    "DisplayLog.Seconds)-60*Int(Sum(DisplayLog.Seconds)/60)))";

} // namespace kn::testing
