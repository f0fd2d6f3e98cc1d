#include "tools/common/UserSettings.h"

#include "engine/settings/PCOptions.h"
#include "engine/settings/SettingsTable.h"
#include "platform/core/RegistryIni.h"

int32_t UserWheelStart()
{
    const tRegistryIni store(TPCOptions::DefaultRegistryKey());
    return SettingsTable::Read(store, SettingsTable::Find(SettingsTable::Parameters, "StartGraphic")).toInt();
}
