/* End of the executable's symbol area: linked last, after every module object.
 *
 * Windows (PE): the section _SYMEND is one zero-filled page; its first byte,
 * xb_symarea_end, is the end of the area. The gap between the last record of SYMBOLS and
 * this label (the rest of SYMBOLS' last page) is zero-filled, so it reads as separator
 * records.
 *
 * Linux (ELF): nothing to add; the end is the linker's __stop_xbsyms (see symarea_start.S). */
#if defined(_WIN32)
	.section _SYMEND,"dw"
	.balign 4096
	.globl _xb_symarea_end
_xb_symarea_end:
	.fill 4096,1,0
#else
	.section .note.GNU-stack,"",@progbits
#endif
