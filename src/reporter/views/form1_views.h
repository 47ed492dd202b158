#pragma once

// What the main window's analysis-view members need: the display set, the hook to the totals,
// log grid and Gantt chart, and the plain values the handlers share.
#include "platform/clock.h"
#include "platform/locale_formats.h"
#include "reporter/views/display_log.h"
#include "reporter/views/filter_expression.h"
#include "reporter/views/grouping_chain.h"
#include "reporter/views/selection_views.h"
#include "reporter/views/status_texts.h"

#include <functional>
#include <optional>

class QTreeWidgetItem;
class QWidget;

namespace kn {

class DataTreeModel;
class LogRecords;
class TForm5;

} // namespace kn
