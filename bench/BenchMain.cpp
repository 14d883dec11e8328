// The benchmarks' entry point: Google Benchmark as usual, then a table of
// every case that carries a budget (BenchSupport.h): its median CPU time per
// iteration against the budget, and whether it keeps it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Brings a time in any report unit to the budgets' unit: 2500 microseconds become 2.5.
double toMilliseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return value / 1e6;
        case benchmark::kMicrosecond: return value / 1e3;
        case benchmark::kMillisecond: return value;
        case benchmark::kSecond: return value * 1e3;
    }
    return value;
}

// Passes every report on to the usual display and keeps the budgeted ones.
class BudgetReporter : public benchmark::BenchmarkReporter {
public:
    // Takes ownership of display, which is deleted with this reporter.
    explicit BudgetReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        display_->ReportRuns(runs);
        for (const Run& run : runs) {
            // The budget travels as an ordinary counter, so a case without one is displayed but
            // gets no row; a failed run has no usable time and is left out too.
            const auto budget = run.counters.find("budget_ms");
            if (budget == run.counters.end() || run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // A case run once has no median aggregate, so its single run stands in. With five
            // repetitions the individual runs fail this test and the median alone makes a row.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            // Copies what the table needs, because the rows are printed later, in Finalize(). The
            // time is already per iteration, in the run's own unit.
            rows_.push_back({run.run_name.str(), run.report_label,
                             toMilliseconds(run.GetAdjustedCPUTime(), run.time_unit), budget->second});
        }
    }

    void Finalize() override {
        display_->Finalize();
        if (rows_.empty()) return;
        std::printf("\nCPU time per iteration (median, all threads) against its budget:\n");
        for (const Row& row : rows_) {
            const std::string name = row.label.empty() ? row.name : row.name + " (" + row.label + ")";
            std::printf("  %-58s %9.3f ms of %6.3f ms  %s\n", name.c_str(), row.ms, row.budgetMs,
                        row.ms <= row.budgetMs ? "within" : "OVER");
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        std::string name, label;
        double ms, budgetMs;
    };
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows, so whatever is left is a mistyped or
    // unsupported argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Made after Initialize(), since the default display depends on the parsed output flags.
    BudgetReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Going over a budget changes the word in the table, not the exit status.
    return 0;
}
