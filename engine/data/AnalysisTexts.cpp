#include "engine/data/AnalysisTexts.h"

#include "engine/data/Data.h"
#include "engine/data/SqlText.h"
#include "engine/settings/Options.h"

tAnalysisTexts::tAnalysisTexts(TData& data, TOptions* options) : data_(data), options_(options)
{
}

QString tAnalysisTexts::TableName() const
{
    const QString name = options_ ? options_->GetAnalysisTable() : QString();
    return sqltext::IsIdentifier(name) ? name : QStringLiteral("analysis");
}

bool tAnalysisTexts::QueryText(std::int32_t language, std::int32_t section, std::int32_t typ,
                               std::int32_t planet1, std::int32_t planet2, std::int32_t aspect,
                               QString& text)
{
    const QString sql = QStringLiteral("select * from ") + sqltext::Quoted(TableName())
                        + QStringLiteral(" where language=? and section=? and typ=? and planet1=?"
                                         " and planet2=? and aspect=?");
    if (!data_.OpenAnaSQL(sql, {language, section, typ, planet1, planet2, aspect}))
        return false;
    text = data_.GetAnaText();
    return true;
}
