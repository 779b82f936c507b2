/* Benchmark counterpart of bench/dbfappend.xa and bench/dbfscan.xa with SQLite's C API:
 *   bench_sqlite append FILE   creates table bench (first, last, street, amount) and inserts
 *                              1,000,000 rows in one transaction, the same values as the DBF
 *                              benchmark; prints the row count
 *   bench_sqlite scan FILE     sums amount over every row, stepping through a query;
 *                              prints the sum
 *   bench_sqlite index FILE    creates the index on the 40-byte key expression of
 *                              bench/ntxbuild.prg; prints the row count
 *   bench_sqlite seek FILE     100,000 prepared point queries on that expression for the
 *                              keys of bench/ntxseek.prg; prints the number found and the
 *                              sum of their row ids
 *   bench_sqlite order FILE    steps through the rows in the order of the index, as
 *                              bench/ntxskip.prg; prints the count and the order checksum
 */
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

static const char* kFirst[] = {"Jose", "Maria", "Angel", "Lucia", "Sebastian", "Ines", "Ramon", "Begona", "Inigo", "Raul", "Sofia", "Joaquin", "Nuria", "Andres", "Monica", "Oscar", "Pilar", "Jesus", "Marta", "Adrian", "Rocio", "Hector", "Carmen", "Tomas"};
static const char* kLast[] = {"Garcia", "Martinez", "Lopez", "Sanchez", "Perez", "Gomez", "Martin", "Jimenez", "Ruiz", "Hernandez", "Diaz", "Moreno", "Munoz", "Alvarez", "Romero", "Alonso", "Gutierrez", "Navarro", "Torres", "Dominguez", "Vazquez", "Niguez", "Nunez"};
static const char* kStreet[] = {"Calle Mayor", "Calle del Sol", "Plaza de la Constitucion", "Calle de Alcala", "Gran Via", "Avenida de Espana", "Paseo de los Olmos", "Paseo de la Castellana", "Calle de San Andres", "Camino del Rio", "Calle de Penalara", "Avenida de Cordoba", "Calle de Avila", "Plaza de Nuestra Senora", "Camino de la Montana", "Calle Real", "Calle de Cervantes"};

/* The key of bench/ntxbuild.prg: each name cut or padded to 12 characters, upper-cased,
 * and the amount right-aligned in 4. */
#define KEY "upper(substr(last || '            ', 1, 12) || substr(first || '            ', 1, 12)" \
            " || substr(street || '            ', 1, 12)) || printf('%4d', amount)"

static int Fail(sqlite3* db, const char* what) {
    fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
}

static int Append(sqlite3* db) {
    sqlite3_stmt* st;
    if (sqlite3_exec(db, "DROP TABLE IF EXISTS bench;"
                         "CREATE TABLE bench (first TEXT, last TEXT, street TEXT, amount INTEGER);"
                         "BEGIN", 0, 0, 0) != SQLITE_OK)
        return Fail(db, "create");
    if (sqlite3_prepare_v2(db, "INSERT INTO bench VALUES (?, ?, ?, ?)", -1, &st, 0) != SQLITE_OK)
        return Fail(db, "prepare");
    for (int i = 0; i < 1000000; i++) {
        sqlite3_bind_text(st, 1, kFirst[i % 24], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, kLast[i % 23], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, kStreet[i % 17], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, i % 1000);
        if (sqlite3_step(st) != SQLITE_DONE) return Fail(db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", 0, 0, 0) != SQLITE_OK) return Fail(db, "commit");
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM bench", -1, &st, 0) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW)
        return Fail(db, "count");
    printf("%lld\n", (long long)sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return 0;
}

static int Scan(sqlite3* db) {
    sqlite3_stmt* st;
    if (sqlite3_prepare_v2(db, "SELECT amount FROM bench", -1, &st, 0) != SQLITE_OK)
        return Fail(db, "prepare");
    long long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    printf("%lld\n", sum);
    return 0;
}

static int Index(sqlite3* db) {
    sqlite3_stmt* st;
    if (sqlite3_exec(db, "DROP INDEX IF EXISTS bench_key; CREATE INDEX bench_key ON bench(" KEY ")",
                     0, 0, 0) != SQLITE_OK)
        return Fail(db, "create index");
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM bench", -1, &st, 0) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
        return Fail(db, "count");
    printf("%lld\n", (long long)sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return 0;
}

/* One name as the key holds it. */
static void Part(char* out, const char* name) {
    int i = 0;
    for (; name[i] && i < 12; i++) out[i] = (char)(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 32 : name[i]);
    for (; i < 12; i++) out[i] = ' ';
}

static int Seek(sqlite3* db) {
    sqlite3_stmt* st;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM bench WHERE " KEY " = ?", -1, &st, 0) != SQLITE_OK)
        return Fail(db, "prepare");
    long long found = 0, sum = 0, x = 1;
    char key[41];
    for (int n = 0; n < 100000; n++) {
        x = x * 16807 % 2147483647;
        int i = (int)(x % 1000000);
        Part(key, kLast[i % 23]);
        Part(key + 12, kFirst[i % 24]);
        Part(key + 24, kStreet[i % 17]);
        snprintf(key + 36, 5, "%4d", i % 1000);
        sqlite3_bind_text(st, 1, key, 40, SQLITE_STATIC);
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            found++;
            sum += sqlite3_column_int64(st, 0);
        } else if (rc != SQLITE_DONE) {
            return Fail(db, "seek");
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    printf("%lld %lld\n", found, sum);
    return 0;
}

static int Order(sqlite3* db) {
    sqlite3_stmt* st;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM bench INDEXED BY bench_key ORDER BY " KEY, -1, &st, 0)
        != SQLITE_OK)
        return Fail(db, "prepare");
    long long n = 0, c = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        n++;
        c = (c * 31 + sqlite3_column_int64(st, 0)) % 1000003;
    }
    sqlite3_finalize(st);
    printf("%lld %lld\n", n, c);
    return 0;
}

static const struct { const char* name; int (*run)(sqlite3*); } kSteps[] = {
    {"append", Append}, {"scan", Scan}, {"index", Index}, {"seek", Seek}, {"order", Order},
};

int main(int argc, char** argv) {
    sqlite3* db;
    int step = -1;
    for (int i = 0; argc == 3 && i < (int)(sizeof kSteps / sizeof kSteps[0]); i++)
        if (strcmp(argv[1], kSteps[i].name) == 0) step = i;
    if (step < 0) {
        fprintf(stderr, "usage: bench_sqlite append|scan|index|seek|order FILE\n");
        return 2;
    }
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) return Fail(db, "open");
    int rc = kSteps[step].run(db);
    sqlite3_close(db);
    return rc;
}
