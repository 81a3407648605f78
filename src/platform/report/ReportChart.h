#pragma once
// Charts of a report, drawn by the chart module into a picture for the page.
#include "platform/report/ReportObjects.h"

#include <QImage>
#include <QSizeF>

class ReportData;

// Walks every row of `data` (putting a live dataset back where it was) and draws the chart `sizeMm` large.
QImage renderReportChart(const ChartObject &chart, ReportData *data, const QSizeF &sizeMm);
