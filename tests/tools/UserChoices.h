#pragma once

// What a tool run takes from its user: the choices the program stored for
// them, and the regional settings of the environment it starts in.

#include "engine/settings/PCOptions.h"
#include "platform/core/RegistryIni.h"

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace tooltest {

/// Stores a choice of the program's parameters for the user, or takes it
/// away.
inline void StoreParameter(const char* name, std::optional<int> value)
{
    tRegistryIni store(TPCOptions::DefaultRegistryKey());
    if (value)
        store.WriteInteger(QStringLiteral("Parameters"), QString::fromLatin1(name), *value);
    else
        store.DeleteKey(QStringLiteral("Parameters"), QString::fromLatin1(name));
    store.Flush();
}

/// A row of a table of date orders: the order stored for the user (none:
/// that of the regional settings), the locale the tool runs in, and the date
/// it must write.
struct tDateOrderCase {
    const char* Case;
    std::optional<int> Stored;
    const char* Lang;
    const char* Date;
};

/// This process's environment with every locale variable set to lang.
inline QProcessEnvironment EnvironmentIn(const char* lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_TIME"})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(lang));
    return environment;
}

}  // namespace tooltest
