#include "tools/common/UserSettings.h"

#include "engine/settings/PCOptions.h"
#include "engine/settings/SettingsTable.h"
#include "platform/core/RegionalSettings.h"
#include "platform/core/RegistryIni.h"

namespace {

// A value of the program's parameters as the program reads it: the stored
// one, else the settings' default.
QVariant ProgramParameter(const char* name)
{
    const tRegistryIni store(TPCOptions::DefaultRegistryKey());
    return SettingsTable::Read(store, SettingsTable::Find(SettingsTable::Parameters, name));
}

}  // namespace

int32_t UserWheelStart()
{
    return ProgramParameter("StartGraphic").toInt();
}

int32_t UserDateFormat()
{
    // The default (-1) stands for the regional order.
    const int32_t stored = ProgramParameter("DateFormat").toInt();
    return stored >= 0 ? stored : tRegionalSettings().DateFormat();
}
