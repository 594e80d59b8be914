// Selecting every row one by one and sorting the selected rows, beside a
// QItemSelectionModel selecting the same rows of a list model.

#include "TL_Selection.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>

namespace {

// A list of a given number of empty rows.
class RowsModel : public QAbstractListModel
{
public:
    explicit RowsModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A list has no rows below its items, so a valid parent must report none. Only the invalid
        // root index has the rows.
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

private:
    int m_rows;
};

void BM_SelectAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The selection starts empty in each iteration, so no row is added twice and its growth is
        // measured from nothing.
        TL_Selection selection;
        for (int row = 0; row < rows; ++row)
            selection.AddLayer(row);
        benchmark::DoNotOptimize(selection.GetNumberOfLayers());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SelectAll)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AscendOrder(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Rows go in from the highest to 0, each with its own cell selection, so there is an order to
    // turn round and data that goes with each row.
    TL_Selection reversed;
    for (int row = rows - 1; row >= 0; --row)
        reversed.AddLayer(row, TL_CellsSelection(row, 3));
    for (auto _ : state) {
        // AscendOrder works on the selection itself, so each iteration sorts a new copy. The
        // copying counts towards the measured time.
        TL_Selection selection(reversed);
        selection.AscendOrder();
        benchmark::DoNotOptimize(selection.GetFirstLayer());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AscendOrder)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_QItemSelectionModelSelectAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    RowsModel model(rows);
    for (auto _ : state) {
        // A new selection model gives each iteration the same empty start. The list model is
        // shared and is declared outside the loop, so it outlives each of them.
        QItemSelectionModel selection(&model);
        for (int row = 0; row < rows; ++row)
            selection.select(model.index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        benchmark::DoNotOptimize(selection.hasSelection());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_QItemSelectionModelSelectAll)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
