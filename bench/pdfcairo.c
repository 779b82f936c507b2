/* The anchor of the PDF benchmark: the listing's cells (cells.txt as tests/print/listing.prg
 * writes it: "page", "line x0 y0 x1 y1", "text left top right bottom align text", points,
 * Windows-1252 text) drawn on A4 pages by Cairo's PDF surface in Liberation Sans at 9 points,
 * each text clipped to its box, left (0) or right (2) aligned, its top at the box's top.
 *
 *   pdfcairo cells.txt out.pdf      prints the seconds its whole run took
 */
#include <cairo.h>
#include <cairo-pdf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Windows-1252 to UTF-8; the listing's letters are those Latin-1 shares with it. */
static void Utf8(const char *in, char *out, size_t size) {
    size_t n = 0;
    for (const unsigned char *p = (const unsigned char *)in; *p && n + 3 < size; p++) {
        if (*p < 0x80) {
            out[n++] = (char)*p;
        } else {
            out[n++] = (char)(0xC0 | (*p >> 6));
            out[n++] = (char)(0x80 | (*p & 0x3F));
        }
    }
    out[n] = 0;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: pdfcairo cells.txt out.pdf\n");
        return 2;
    }
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    FILE *in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    cairo_surface_t *surface = cairo_pdf_surface_create(argv[2], 595.276, 841.89);
    cairo_t *cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9 * 72.0 / 72);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_set_line_width(cr, 6 * 72.0 / 2048);
    char line[1024], text[2048];
    int pages = 0;
    while (fgets(line, sizeof line, in)) {
        line[strcspn(line, "\r\n")] = 0;
        double l, t, r, b;
        int align, used = 0;
        if (strcmp(line, "page") == 0) {
            if (pages++) cairo_show_page(cr);
        } else if (sscanf(line, "line %lf %lf %lf %lf", &l, &t, &r, &b) == 4) {
            cairo_move_to(cr, l, t);
            cairo_line_to(cr, r, b);
            cairo_stroke(cr);
        } else if (sscanf(line, "text %lf %lf %lf %lf %d %n", &l, &t, &r, &b, &align, &used) == 5) {
            Utf8(line + used, text, sizeof text);
            cairo_text_extents_t te;
            cairo_text_extents(cr, text, &te);
            cairo_save(cr);
            cairo_rectangle(cr, l, t, r - l, b - t);
            cairo_clip(cr);
            cairo_move_to(cr, align == 2 ? r - te.x_advance : l, t + fe.ascent);
            cairo_show_text(cr, text);
            cairo_restore(cr);
        }
    }
    fclose(in);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    int status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    printf("%.3f\n", (t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) / 1e9);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
