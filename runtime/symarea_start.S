/* Start of the executable's symbol area: linked first, before every module object.
 *
 * Windows (PE): the section _SYMSTAR is one zero-filled page whose first byte is the area's
 * start, xb_symarea_start (C name; PE symbols carry a leading underscore). The modules'
 * SYMBOLS section follows it and _SYMEND (symarea_end.S) closes the area; cmake/XBase.cmake
 * explains why the linker keeps the three in this order. The empty SYMBOLS contribution
 * here places SYMBOLS right after _SYMSTAR even in a program whose only records come from
 * libraries (linked after _SYMEND); without it SYMBOLS would follow _SYMEND.
 *
 * Linux (ELF): the modules' records go to the section xbsyms, whose bounds the linker
 * provides as __start_xbsyms and __stop_xbsyms; the program's link line defines
 * xb_symarea_start and xb_symarea_end as those two. The empty contribution below makes the
 * section (and so its bounds) exist in a program that links no module. */
#if defined(_WIN32)
	.section _SYMSTAR,"dw"
	.balign 4096
	.globl _xb_symarea_start
_xb_symarea_start:
	.fill 4096,1,0
	.section SYMBOLS,"dw"
	.balign 64
#else
	.section xbsyms,"aw"
	.balign 64
	.section .note.GNU-stack,"",@progbits
#endif
