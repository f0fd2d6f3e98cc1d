/*
 * Keeps the settings usable without a database: opening merely records the folder, and the cleared
 * lists make the item accessors fall back to the default record.
 */
#include "engine/settings/OptionsDatabase.h"

bool tNullOptionsDatabase::OpenDatabases(const QString& dataBaseDir, QString& error)
{
    openedFolder_ = dataBaseDir;
    error.clear();
    return true;
}

void tNullOptionsDatabase::ReadBodyItems(tOptionItemList& items) { items.clear(); }

void tNullOptionsDatabase::ReadStyleItems(tOptionItemList& items) { items.clear(); }

bool tNullOptionsDatabase::WritePointValue(int, tPointColumn, int) { return false; }
