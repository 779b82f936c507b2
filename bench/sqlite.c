/* Benchmark counterpart of bench/dbfappend.xa and bench/dbfscan.xa with SQLite's C API:
 *   bench_sqlite append FILE   creates table bench (first, last, street, amount) and inserts
 *                              1,000,000 rows in one transaction, the same values as the DBF
 *                              benchmark; prints the row count
 *   bench_sqlite scan FILE     sums amount over every row, stepping through a query;
 *                              prints the sum
 */
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

static const char* kFirst[] = {"Jose", "Maria", "Angel", "Lucia", "Sebastian", "Ines", "Ramon", "Begona", "Inigo", "Raul", "Sofia", "Joaquin", "Nuria", "Andres", "Monica", "Oscar", "Pilar", "Jesus", "Marta", "Adrian", "Rocio", "Hector", "Carmen", "Tomas"};
static const char* kLast[] = {"Garcia", "Martinez", "Lopez", "Sanchez", "Perez", "Gomez", "Martin", "Jimenez", "Ruiz", "Hernandez", "Diaz", "Moreno", "Munoz", "Alvarez", "Romero", "Alonso", "Gutierrez", "Navarro", "Torres", "Dominguez", "Vazquez", "Niguez", "Nunez"};
static const char* kStreet[] = {"Calle Mayor", "Calle del Sol", "Plaza de la Constitucion", "Calle de Alcala", "Gran Via", "Avenida de Espana", "Paseo de los Olmos", "Paseo de la Castellana", "Calle de San Andres", "Camino del Rio", "Calle de Penalara", "Avenida de Cordoba", "Calle de Avila", "Plaza de Nuestra Senora", "Camino de la Montana", "Calle Real", "Calle de Cervantes"};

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

int main(int argc, char** argv) {
    sqlite3* db;
    if (argc != 3 || (strcmp(argv[1], "append") && strcmp(argv[1], "scan"))) {
        fprintf(stderr, "usage: bench_sqlite append|scan FILE\n");
        return 2;
    }
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) return Fail(db, "open");
    int rc = strcmp(argv[1], "append") == 0 ? Append(db) : Scan(db);
    sqlite3_close(db);
    return rc;
}
