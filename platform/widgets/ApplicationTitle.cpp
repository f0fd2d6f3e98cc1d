/*
 * Holds one title for the whole process; while it is empty, each read falls back to the current
 * application name.
 */
#include "platform/widgets/ApplicationTitle.h"

#include <QCoreApplication>

namespace ApplicationTitle {

namespace {

QString& title()
{
    static QString instance;
    return instance;
}

}  // namespace

void Set(const QString& newTitle) { title() = newTitle; }

QString Get() { return title().isEmpty() ? QCoreApplication::applicationName() : title(); }

}  // namespace ApplicationTitle
