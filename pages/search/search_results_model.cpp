/*
 * Serves a search's hits to a table view, one row per hit in m_hits, with each row's texts taken
 * from the index whenever data() asks. reset() starts a new search with no rows, and append() adds
 * hits as the search finds them. The 一致箇所 column comes from contextOf(), which locates the hit,
 * cuts the excerpt and builds the heading and tooltip. It keeps only the last row it built, so the
 * several roles asked while one row is painted cost one lookup.
 */
#include "pages/search/search_results_model.h"

#include "pages/search/hit_context.h"

namespace kanameda {

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchResultsModel::reset(const search::CatalogueIndex *index, search::Query query,
                               search::Fields fields)
{
    beginResetModel();
    m_index = index;
    m_query = std::move(query);
    m_fields = fields;
    m_hits.clear();
    // Forgetting the cached row is needed: a row number from the last search would otherwise get
    // back that search's excerpt.
    m_contextRow = -1;
    endResetModel();
}

void SearchResultsModel::append(std::vector<search::Hit>::const_iterator first,
                                std::vector<search::Hit>::const_iterator last)
{
    // An empty range returns early, as beginInsertRows would otherwise be given a last row before
    // the first.
    if (first == last)
        return;
    const int row = rowCount();
    beginInsertRows({}, row, row + int(last - first) - 1);
    m_hits.insert(m_hits.end(), first, last);
    endInsertRows();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const SearchResultsModel::ShownContext &SearchResultsModel::contextOf(int row) const
{
    if (row == m_contextRow)
        return m_context;
    m_contextRow = row;
    m_context = {};
    // Callers must have checked m_index: data() returns before reaching here when it is null.
    const search::EntryTexts texts = m_index->texts(m_hits[size_t(row)]);
    const search::FieldTexts fields = search::fieldTexts(texts, m_index->memos(texts));
    const std::optional<search::HitPlace> place = search::locateHit(fields, m_query, m_fields);
    // With no place (no chosen field holds a word), the row shows an empty text and no tooltip,
    // and this empty result is cached like any other.
    if (!place)
        return m_context;
    const QString &name = search::messages::fieldNames[size_t(place->field)];
    const search::HitContext context = search::hitContext(fields[size_t(place->field)], *place, contextWidth);
    const QString heading = u'【' + name + u'】';
    m_context.text = heading + context.excerpt;
    // The heading shifts the hit: with 【概要】, four characters, an excerpt hitStart of 9 becomes 13.
    m_context.hitStart = int(heading.size() + context.hitStart);
    m_context.hitLength = int(context.hitLength);
    // Rich text, for the hit in bold: the field's text is escaped, so that no text of a file is
    // ever read as markup.
    const QString &whole = fields[size_t(place->field)];
    // Built from the whole field, where place's start and length point, not from the excerpt.
    m_context.tip = QStringLiteral("<p>") + heading.toHtmlEscaped() +
                    whole.first(place->start).toHtmlEscaped() + QStringLiteral("<b>") +
                    whole.sliced(place->start, place->length).toHtmlEscaped() + QStringLiteral("</b>") +
                    whole.sliced(place->start + place->length).toHtmlEscaped() + QStringLiteral("</p>");
    return m_context;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    // After reset(nullptr) there is no index to read texts from, so every cell is empty.
    if (!m_index || !index.isValid())
        return {};
    if (index.column() == Context) {
        switch (role) {
        case Qt::DisplayRole:
            return contextOf(index.row()).text;
        case Qt::ToolTipRole: {
            const QString &tip = contextOf(index.row()).tip;
            // An empty tip gives no value, so the view shows no tooltip for that row.
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case HitStartRole:
            return contextOf(index.row()).hitStart;
        case HitLengthRole:
            return contextOf(index.row()).hitLength;
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    // Only the display role is served here; the texts are read from the index afresh on each call.
    const search::Hit hit = m_hits[size_t(index.row())];
    const search::EntryTexts texts = m_index->texts(hit);
    switch (index.column()) {
    case Summary:
        return texts.summary;
    case Classification:
        return texts.classification;
    case Remarks:
        return texts.remarks;
    case Place:
        return search::placeText(m_index->fileLink(hit.file), texts.target);
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions = {QStringLiteral("概要"), QStringLiteral("分類"),
                                         QStringLiteral("備考"), QStringLiteral("一致箇所"),
                                         QStringLiteral("場所")};
    // value() gives an empty caption for a section out of range.
    return captions.value(section);
}

} // namespace kanameda
