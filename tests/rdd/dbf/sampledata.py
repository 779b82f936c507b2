#!/usr/bin/python3
# Checks the sample table made by app/sampledata.prg with python3-dbf: the structure, 3,000
# records, all different, each as the program defines it, Windows-1252 accented letters and
# the letter N with tilde, and nothing printed by the program.
#   sampledata.py Test.dbf OUTPUT
import sys

import dbf

table, output = sys.argv[1], sys.argv[2]
t = dbf.Table(table, codepage="cp1252")
t.open(dbf.READ_ONLY)
problems = []
structure = [(f, chr(t.field_info(f).field_type) if isinstance(t.field_info(f).field_type, int)
              else str(t.field_info(f).field_type)[0], t.field_info(f).length) for f in t.field_names]
if [(f.upper(), k, n) for f, k, n in structure] != [("FIRST", "C", 20), ("LAST", "C", 30), ("STREET", "C", 40)]:
    problems.append("structure %r" % structure)
rows = [(r.first.rstrip(), r.last.rstrip(), r.street.rstrip()) for r in t]
t.close()
if len(rows) != 3000:
    problems.append("%d records" % len(rows))
if len(set(rows)) != len(rows):
    problems.append("records repeat")
# The program's rule, restated from its header comment.
first = ["José", "María", "Ángel", "Lucía", "Sebastián", "Inés", "Ramón", "Begoña", "Íñigo",
         "Raúl", "Sofía", "Joaquín", "Nuria", "Andrés", "Mónica", "Óscar", "Pilar", "Jesús",
         "Marta", "Adrián", "Rocío", "Héctor", "Carmen", "Tomás"]
last = ["García", "Martínez", "López", "Sánchez", "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz",
        "Hernández", "Díaz", "Moreno", "Muñoz", "Álvarez", "Romero", "Alonso", "Gutiérrez",
        "Navarro", "Torres", "Domínguez", "Vázquez", "Ñíguez", "Núñez"]
kind = ["Calle", "Avenida", "Paseo", "Plaza", "Camino"]
street = ["Mayor", "del Sol", "de la Constitución", "de Alcalá", "Gran Vía", "de España",
          "de los Olmos", "de la Castellana", "de San Andrés", "del Río", "de Peñalara",
          "de Córdoba", "de Ávila", "de Nuestra Señora", "de la Montaña", "Real", "de Cervantes"]
want = [(first[i % 24], last[7 * i % 23] + " " + last[(5 * i + 3) % 19],
         "%s %s, %d" % (kind[i % 5], street[11 * i % 17], 37 * i % 150 + 1)) for i in range(3000)]
for i, (got, expected) in enumerate(zip(rows, want)):
    if got != expected:
        problems.append("record %d: %r, expected %r" % (i + 1, got, expected))
        break
text = "".join("".join(r) for r in rows)
if not all(c in text for c in "ÁÍÑñáéíóú"):
    problems.append("accented letters missing")
if open(output).read().split():
    problems.append("output %r" % open(output).read())
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
