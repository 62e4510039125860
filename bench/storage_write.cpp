// Time of one save to the user-default store (a set and its flush: what a frame waits for)
// against a bare upsert on its own SQLite connection in WAL mode with synchronous=FULL, the
// same table and the same keys, timed alternately in the same run so that both see the
// same disk. Counters: the median, p99 and maximum of each, and save_vs_bare, the ratio of
// the medians; on_disk: from the set until the store's thread has synced it to the disk
// (on_disk_vs_bare, its median over the bare upsert's).
// BM_SaveOnBusyDisk: the same while another writer keeps the disk busy, with the number of
// saves of each kind that took 4 ms or more.
// BM_ReadAgainstBareSelect: a typed read of a stored value (what the game does many times a
// second) beside a bare select on its own connection of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/UserDefault.h"

namespace {

constexpr int STORAGE_BENCH_WRITES = 10000;
// Fewer on a busy disk, whose syncs take milliseconds.
constexpr int STORAGE_BUSY_DISK_WRITES = 1000;

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double percentile(std::vector<double>& values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<size_t>(percent) / 100];
}

const char* keyOf(int value) {
    return value % 2 ? "SAVE_ID_INT_COIN" : "SAVE_ID_INT_DAY";
}

// The reference: the least a durable single-value write in WAL mode can cost.
class BareUpsert {
  public:
    explicit BareUpsert(const std::string& path) {
        ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK && exec("PRAGMA journal_mode = WAL") &&
              exec("PRAGMA synchronous = FULL") &&
              exec(
                  "CREATE TABLE user_default (key TEXT PRIMARY KEY NOT NULL, "
                  "type INTEGER NOT NULL, value)") &&
              sqlite3_prepare_v2(db_,
                                 "INSERT INTO user_default (key, type, value) VALUES (?1, 2, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET type = 2, value = ?2",
                                 -1, &upsert_, nullptr) == SQLITE_OK;
    }
    ~BareUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }
    bool write(const char* key, int value) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 2, value);
        return sqlite3_step(upsert_) == SQLITE_DONE;
    }

  private:
    bool exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool ok_ = false;
};

// Another writer keeping the disk busy while it lives: a file beside the store written and
// synced over and over, as another program or the system's own write-back would.
class BusyDisk {
  public:
    explicit BusyDisk(const std::string& path) : path_(path) {
        thread_ = std::thread([this] { run(); });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

  private:
    void run() {
        constexpr size_t CHUNK_BYTES = 2u << 20;
        const std::vector<char> chunk(CHUNK_BYTES, 'b');
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        while (!stop_) {
            // The file stays at one chunk: rewritten in place, synced each time.
            if (::pwrite(fd, chunk.data(), chunk.size(), 0) < 0 || ::fdatasync(fd) != 0)
                break;
        }
        ::close(fd);
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Times each save against a bare upsert, alternately; on a busy disk when `busy`.
void timeSavesAgainstBare(benchmark::State& state, bool busy) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->openAt(pattern + "/UserDefault.sqlite");
        BareUpsert bare(pattern + "/bare.sqlite");
        if (!bare.ok()) {
            state.SkipWithError("the reference database does not open");
            return;
        }
        std::unique_ptr<BusyDisk> disk;
        if (busy)
            disk = std::make_unique<BusyDisk>(pattern + "/busy.bin");
        std::vector<double> saves;
        std::vector<double> onDisk;
        std::vector<double> upserts;
        saves.reserve(STORAGE_BENCH_WRITES);
        onDisk.reserve(STORAGE_BENCH_WRITES);
        upserts.reserve(STORAGE_BENCH_WRITES);
        int value = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            store->setIntegerForKey(keyOf(value), value);
            store->flush();
            saves.push_back(microsecondsSince(start));
            // The store's own sync is over before the reference runs, so that neither
            // waits for the other's.
            store->syncToDisk();
            onDisk.push_back(microsecondsSince(start));
            start = Clock::now();
            if (!bare.write(keyOf(value), value)) {
                state.SkipWithError("the reference write failed");
                break;
            }
            upserts.push_back(microsecondsSince(start));
            ++value;
        }
        disk.reset();
        if (!saves.empty() && saves.size() == upserts.size()) {
            // Saves that would take a quarter of a frame or more.
            auto over = [](const std::vector<double>& times) {
                return static_cast<double>(std::count_if(times.begin(), times.end(),
                                                         [](double us) { return us >= 4000; }));
            };
            state.counters["saves_over_4ms"] = over(saves);
            state.counters["bare_over_4ms"] = over(upserts);
            double save = percentile(saves, 50);
            double upsert = percentile(upserts, 50);
            state.counters["median_save_us"] = save;
            state.counters["p99_save_us"] = percentile(saves, 99);
            state.counters["max_save_us"] = saves.back();
            state.counters["median_bare_upsert_us"] = upsert;
            state.counters["p99_bare_upsert_us"] = percentile(upserts, 99);
            state.counters["max_bare_upsert_us"] = upserts.back();
            state.counters["save_vs_bare"] = save / upsert;
            const double disk = percentile(onDisk, 50);
            state.counters["median_on_disk_us"] = disk;
            state.counters["p99_on_disk_us"] = percentile(onDisk, 99);
            state.counters["on_disk_vs_bare"] = disk / upsert;
        }
        store->openAt(":memory:");
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

void BM_SaveAgainstBareUpsert(benchmark::State& state) {
    timeSavesAgainstBare(state, false);
}

// The same on a disk another writer keeps busy: what a save on a frame can cost there.
void BM_SaveOnBusyDisk(benchmark::State& state) {
    timeSavesAgainstBare(state, true);
}

// The reference of a read: a select of one value on its own WAL connection.
class BareSelect {
  public:
    explicit BareSelect(const std::string& path) {
        ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "SELECT type, value FROM user_default WHERE key = ?1", -1,
                                 &select_, nullptr) == SQLITE_OK;
    }
    ~BareSelect() {
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }
    int64_t read(const char* key) {
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
        int64_t value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int64(select_, 1) : -1;
        sqlite3_reset(select_);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    bool ok_ = false;
};

void BM_ReadAgainstBareSelect(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        const std::string path = pattern + "/UserDefault.sqlite";
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->openAt(path);
        store->setIntegerForKey(keyOf(0), 10);
        store->setIntegerForKey(keyOf(1), 20);
        BareSelect bare(path);
        if (!bare.ok()) {
            state.SkipWithError("the reference connection does not open");
            return;
        }
        // Batches of reads, so that the clock's own cost stays small beside a read.
        constexpr int READS_PER_SAMPLE = 100;
        std::vector<double> reads;
        std::vector<double> selects;
        int64_t sum = 0;
        int i = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            for (int n = 0; n < READS_PER_SAMPLE; ++n)
                sum += store->getIntegerForKey(keyOf(i + n), 0);
            reads.push_back(microsecondsSince(start) / READS_PER_SAMPLE);
            start = Clock::now();
            for (int n = 0; n < READS_PER_SAMPLE; ++n)
                sum += bare.read(keyOf(i + n));
            selects.push_back(microsecondsSince(start) / READS_PER_SAMPLE);
            ++i;
        }
        benchmark::DoNotOptimize(sum);
        if (!reads.empty()) {
            double read = percentile(reads, 50);
            double select = percentile(selects, 50);
            state.counters["median_read_us"] = read;
            state.counters["median_bare_select_us"] = select;
            state.counters["read_vs_bare"] = read / select;
        }
        store->openAt(":memory:");
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

BENCHMARK(BM_ReadAgainstBareSelect)->Iterations(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SaveAgainstBareUpsert)
    ->Iterations(STORAGE_BENCH_WRITES)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SaveOnBusyDisk)->Iterations(STORAGE_BUSY_DISK_WRITES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
