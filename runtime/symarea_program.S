/* End of the program's own modules in the symbol area: linked right after them, before the
 * library modules and the runtime's native tables.
 *
 * One 64-byte separator record (empty name) whose flags byte is 0x80 (SF_PROGRAM_END in
 * runtime/symbols.h). Registration reads every record before it as the program's own, so a
 * public function the program defines is not replaced by a library definition of that name.
 * Like any separator, it belongs to no module table. A program linked without it (the runner,
 * whose programs are compiled in memory) has no own records in its linked area. */
#if defined(_WIN32)
	.section SYMBOLS,"dw"
#else
	.section xbsyms,"aw"
#endif
	.balign 64
	.fill 59,1,0
	.byte 0x80
	.long 0
#if !defined(_WIN32)
	.section .note.GNU-stack,"",@progbits
#endif
