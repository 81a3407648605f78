/*
 * Gets the chart module through LateModule::instance, passing any error out.
 */
#include "platform/ui/Charts.h"
#include "platform/os/LateModule.h"

ChartModule *ChartModule::get(QString *error)
{
    return LateModule::instance<ChartModule>("graficos", "zambrelinora_graficos", error);
}
