/* Start of the executable's driver section: linked right after the symbol area's end object.
 *
 * Windows (PE): DMTB is one zero-filled page that opens the driver records; the records of
 * every driver object (section DMT, 64-byte records) follow it and DMTE (dmt_end.S) closes
 * them, in the order cmake/XBase.cmake explains for the symbol area. The label xb_dmt_start
 * sits at the start of the empty DMT contribution below, the first of that section, so it
 * is the first record's address; the empty contribution also places DMT before DMTE when
 * every record comes from a library linked after the end object.
 *
 * Linux (ELF): the records go to the section xbdmt, whose bounds the linker provides as
 * __start_xbdmt and __stop_xbdmt; the empty contribution makes the section exist in a
 * program that links no driver. */
#if defined(_WIN32)
	.section DMTB,"dw"
	.balign 4096
	.fill 4096,1,0
	.section DMT,"dw"
	.balign 64
	.globl _xb_dmt_start
_xb_dmt_start:
#else
	.section xbdmt,"aw"
	.balign 64
	.section .note.GNU-stack,"",@progbits
#endif
