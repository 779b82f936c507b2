/* End of the executable's driver section: linked after dmt_start.S, before the libraries.
 *
 * Windows (PE): DMTE is one zero-filled page whose first byte, xb_dmt_end, ends the scan of
 * driver records. The tail of DMT's last page before it is zero-filled and reads as records
 * without a name, which the scan skips.
 *
 * Linux (ELF): nothing to add; the end is the linker's __stop_xbdmt (see dmt_start.S). */
#if defined(_WIN32)
	.section DMTE,"dw"
	.balign 4096
	.globl _xb_dmt_end
_xb_dmt_end:
	.fill 4096,1,0
#else
	.section .note.GNU-stack,"",@progbits
#endif
