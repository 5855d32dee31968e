; The intro's KSC tune: PSID header, a small three-voice music driver and four songs.
; Assemble with: acme -f plain -o intro.sid intro.asm

!cpu 6502


LOAD    = $1000
!ifndef SONGS { SONGS = 4 }       ; a power of two

SID     = $d400
zp_p    = $fb           ; pattern read pointer (word)
zp_ol   = $fd           ; order list pointer (word)

; ---------------------------------------------------------------- PSID header
; The file is one image: the header sits just below the load address so that the
; two address bytes that open the data land right before the driver.
        * = LOAD - $7e
        !raw "PSID"
        !be16 2                 ; version
        !be16 $7c               ; data offset
        !be16 0                 ; load address: taken from the data
        !be16 init
        !be16 play
        !be16 SONGS             ; songs
        !be16 3                 ; start song
        !be32 0                 ; every song on the 50 Hz vertical blank
.name   !raw "VELDRANE 23 Intro"
        !fill 32 - (* - .name), 0
.author !raw "Bellbuoy"
        !fill 32 - (* - .author), 0
.rel    !raw "2026 VELDRANE Staff"
        !fill 32 - (* - .rel), 0
        !be16 0                 ; flags
        !by 0, 0                ; start page, page length
        !by 0, 0                ; no second or third SID
        !wo LOAD                ; the real load address, little-endian

; ---------------------------------------------------------------- entry points
        * = LOAD
init    jmp do_init
play    jmp do_play

; Pattern bytes
RST     = $5e                   ; release the gate
END     = $ff                   ; end of pattern
; $00-$5d note, $60-$7f length in rows ($5f + rows), $80-$8f instrument, then the
; commands below with their argument bytes. A command before a note acts on that note.
PORTA   = $90                   ; speed: glide from the sounding pitch, speed x 4 a frame, no new gate
LEGATO  = $91                   ; change the pitch without a new gate: the envelope carries on
SLIDE   = $92                   ; delay, speed: bend by a signed speed x 4 a frame after delay frames
VIB     = $93                   ; delay, depth: vibrato for this note instead of the instrument's
FCUT    = $94                   ; cutoff: set the filter cutoff now; stops any sweep
FSWEEP  = $95                   ; target, speed: move the cutoff to target by speed / 16 a frame
FMODE   = $96                   ; resonance << 4 | mode (1 low, 2 band, 4 high pass)
ARP     = $97                   ; xy: from now on cycle note, +x, +y a frame; ARP 0 ends the chord
                                ; (fixed wave-table pitches, the drums, stay as they are)
ADSR    = $98                   ; ad, sr: this note's envelope instead of the instrument's
TEMPO   = $99                   ; even, odd: frames per row, alternating for a swing (3 or more)

; Order list entries are two bytes: a pattern address (high byte first, always
; $10 or above) or one of these commands with its argument.
OL_TRANS = 1
OL_JUMP  = 2
OL_STOP  = 3
OL_CUT   = 4                    ; cutoff, and the song's own swing again, so every pass sounds the same

; Instrument record, 16 bytes; each song brings up to 16 of them and its own wave table
I_AD    = 0
I_SR    = 1
I_WAVE  = 2                     ; waveform when the instrument has no wave table
I_WT    = 3                     ; wave table offset, 0 for none
I_PW    = 4                     ; pulse width high nibble at note start
I_PWS   = 5                     ; pulse sweep per frame (0 = none)
I_PWMIN = 6
I_PWMAX = 7
I_VDLY  = 8                     ; vibrato delay in frames
I_VDEP  = 9                     ; vibrato step = note frequency >> this (0 = none)
I_VPER  = 10                    ; vibrato frames per half swing, even
I_FLAGS = 11
I_PT    = 12                    ; pulse table offset, 0 for the plain sweep above
I_FT    = 13                    ; filter table offset, 0 to leave the filter's envelope alone
PW_SET  = $80                   ; pulse table: $8h, l sets the width to $hll
F_SET   = $80                   ; filter table: $80, offset sets the offset over the cutoff
F_HR     = 1                    ; hard restart: zero the envelope before the next note
F_FILTER = 2                    ; route the voice through the filter

; pending flags for the next note
N_TIE   = 1                     ; no new gate (PORTA, LEGATO)
N_VIB   = 2
N_ENV   = 4

; Song record: speed, res, mode, fmin, fmax, sweep, hrtick (copied to g_speed..g_hrtick), then
S_OL     = 7                    ; three order lists
S_INS    = 13                   ; instruments
S_WT     = 15                   ; wave table
S_PT     = 17                   ; pulse table
S_FT     = 19                   ; filter table

; ---------------------------------------------------------------- init
; A = song, counted from 0.
!zone do_init
do_init and #SONGS - 1
        asl
        tay
        lda song_table,y
        sta zp_p
        lda song_table+1,y
        sta zp_p+1

        lda #0
        tax
-       sta vars,x
        inx
        cpx #vars_end - vars
        bne -
        ldx #$18
-       sta SID,x
        dex
        bpl -

        ldy #S_INS
        jsr copy_page
-       lda (zp_ol),y
        sta ins,y
        iny
        bne -
        ldy #S_WT
        jsr copy_page
-       lda (zp_ol),y
        sta wt,y
        iny
        bne -
        ldy #S_PT
        jsr copy_page
-       lda (zp_ol),y
        sta pt,y
        iny
        bne -
        ldy #S_FT
        jsr copy_page
-       lda (zp_ol),y
        sta ft,y
        iny
        bne -

        ldy #0
-       lda (zp_p),y
        sta g_speed,y
        iny
        cpy #S_OL
        bne -
        lda g_speed
        sta g_sw1
        sta g_sw2
        lda g_fmin
        sta g_cuthi
        lda #1
        sta g_fauto
        ldx #0
-       lda (zp_p),y
        sta v_ollo,x
        iny
        lda (zp_p),y
        sta v_olhi,x
        iny
        inx
        cpx #3
        bne -

        ldx #2
-       lda #1
        sta v_rows,x
        sta v_dur,x
        lda #$fe
        sta v_gate,x
        jsr next_pattern
        lda #0
        bcs +                   ; an empty order list leaves the voice silent
        lda zp_p
        sta v_patlo,x
        lda zp_p+1
        sta v_pathi,x
        lda #1
+       sta v_active,x
        dex
        bpl -
        lda g_mode
        sta SID+$18
        rts

; Y = offset of a table address in the song record: points zp_ol at the table, Y = 0.
copy_page
        lda (zp_p),y
        sta zp_ol
        iny
        lda (zp_p),y
        sta zp_ol+1
        ldy #0
        rts

; ---------------------------------------------------------------- play, once a frame
!zone do_play
do_play ldx #2
.voice  lda v_active,x
        beq .next
        lda g_tick
        bne .hr
        dec v_rows,x
        bne .frame
        jsr read_events
        jmp .frame
        ; last row of a note: let go of the gate a little early so the next note
        ; attacks cleanly, and with a hard restart also empty the envelope; a tied
        ; next note keeps both
.hr     cmp g_hrtick
        bne .frame
        lda v_rows,x
        cmp #1
        bne .frame
        jsr next_kind
        cmp #1
        beq .frame
        pha
        lda #$fe
        sta v_gate,x
        pla
        bne .frame              ; before a rest the note dies away by itself
        ldy v_ins,x
        lda ins+I_FLAGS,y
        and #F_HR
        beq .frame
        ldy regoff,x
        lda #0
        sta SID+5,y
        sta SID+6,y
.frame  lda v_active,x
        beq .next
        jsr voice_frame
.next   dex
        bpl .voice

        inc g_tick
        lda g_tick
        cmp g_speed
        bcc +
        lda #0
        sta g_tick
        lda g_row
        eor #1
        sta g_row
        tay
        lda g_sw1,y
        sta g_speed
        sec
        sbc #2
        sta g_hrtick
+       jsr filter_frame
        jsr filter_table
        sta SID+$16
        lda g_route
        ora g_res
        sta SID+$17
        lda g_mode
        sta SID+$18
        rts

; The cutoff either moves to a target set from a pattern or swings slowly between
; the song's two limits.
!zone filter_frame
filter_frame
        lda g_fspd
        beq .swing
        lsr
        lsr
        lsr
        lsr
        sta tmp_hi
        lda g_fspd
        asl
        asl
        asl
        asl
        sta tmp_n
        lda g_cuthi
        cmp g_ftgt
        beq .arrive
        bcs .lower
        lda g_cutlo
        clc
        adc tmp_n
        sta g_cutlo
        lda g_cuthi
        adc tmp_hi
        bcs .arrive
        sta g_cuthi
        cmp g_ftgt
        bcc .done
        bcs .arrive
.lower  lda g_cutlo
        sec
        sbc tmp_n
        sta g_cutlo
        lda g_cuthi
        sbc tmp_hi
        bcc .arrive
        sta g_cuthi
        cmp g_ftgt
        bcs .done
.arrive lda g_ftgt
        sta g_cuthi
        lda #0
        sta g_fspd
.done   rts

.swing  lda g_fauto
        beq .done
        lda g_fsweep
        beq .done
        lda g_fdir
        bne .fdown
        lda g_cutlo
        clc
        adc g_fsweep
        sta g_cutlo
        lda g_cuthi
        adc #0
        sta g_cuthi
        cmp g_fmax
        bcc .done
        inc g_fdir
        rts
.fdown  lda g_cutlo
        sec
        sbc g_fsweep
        sta g_cutlo
        lda g_cuthi
        sbc #0
        sta g_cuthi
        cmp g_fmin
        bcs .done
        dec g_fdir
        rts

; The filter table of the instrument that struck last moves an offset over the cutoff
; that the form sets. Pairs: $80, offset sets it (signed); n, speed moves it by speed / 16
; (signed) a frame for n frames; 0, 0 holds; $ff, position jumps. Returns the cutoff.
!zone filter_table
filter_table
        ldy g_ftpos
        beq .out
        lda g_ftcnt
        bne .mod
        lda ft,y
        cmp #$ff
        bne +
        lda ft+1,y
        sta g_ftpos
        tay
        lda ft,y
+       cmp #0
        beq .out
        bpl .count
        lda ft+1,y
        sta g_foffhi
        lda #0
        sta g_fofflo
        iny
        iny
        sty g_ftpos
        jmp .out
.count  sta g_ftcnt
        lda ft+1,y
        sta g_ftspd
        iny
        iny
        sty g_ftpos
.mod    lda g_ftspd             ; speed x 16, sign-extended
        asl
        asl
        asl
        asl
        sta tmp_n
        lda g_ftspd
        lsr
        lsr
        lsr
        lsr
        ldy g_ftspd
        bpl +
        ora #$f0
+       sta tmp_hi
        lda g_fofflo
        clc
        adc tmp_n
        sta g_fofflo
        lda g_foffhi
        adc tmp_hi
        sta g_foffhi
        dec g_ftcnt
.out    lda g_foffhi            ; the cutoff plus the offset, held inside 0..255
        bmi .neg
        clc
        adc g_cuthi
        bcc .done
        lda #$ff
        rts
.neg    clc
        adc g_cuthi
        bcs .done
        lda #0
.done   rts

; X = voice. The instrument's pulse table: $8h, l sets the width to $hll; n, speed moves
; it by a signed speed a frame for n frames; 0, 0 holds; $ff, position jumps.
!zone pulse_table
pulse_table
        lda v_pcnt,x
        bne .mod
        ldy v_ppos,x
        lda pt,y
        cmp #$ff
        bne +
        lda pt+1,y
        sta v_ppos,x
        tay
        lda pt,y
+       cmp #0
        beq .done
        bpl .count
        and #$0f
        sta v_pwhi,x
        lda pt+1,y
        sta v_pwlo,x
        iny
        iny
        tya
        sta v_ppos,x
        rts
.count  sta v_pcnt,x
        lda pt+1,y
        sta v_pspd,x
        iny
        iny
        tya
        sta v_ppos,x
.mod    ldy #0
        lda v_pspd,x
        bpl +
        dey
+       clc
        adc v_pwlo,x
        sta v_pwlo,x
        tya
        adc v_pwhi,x
        sta v_pwhi,x
        dec v_pcnt,x
.done   rts

; X = voice. What follows the sounding note, in A: 0 a struck note, 1 a tied note,
; 2 a rest or the end; at the end of a pattern, looks into the next one.
!zone next_kind
next_kind
        lda v_patlo,x
        sta zp_p
        lda v_pathi,x
        sta zp_p+1
        lda v_olpos,x
        sta g_peek
        ldy #0
.look   lda (zp_p),y
        cmp #END
        beq .ol
        cmp #$60
        bcc .note
        cmp #PORTA
        beq .yes
        cmp #LEGATO
        beq .yes
        iny
        cmp #$90
        bcc .look               ; a length or an instrument
        sec
        sbc #$90                ; another command: step over its arguments
        sta tmp_n
        tya
        ldy tmp_n
        clc
        adc cmd_args,y
        tay
        jmp .look
.ol     lda v_ollo,x
        sta zp_ol
        lda v_olhi,x
        sta zp_ol+1
.entry  ldy g_peek
        lda (zp_ol),y
        sta zp_p+1
        iny
        lda (zp_ol),y
        sta zp_p
        iny
        sty g_peek
        lda zp_p+1
        cmp #$10
        bcs .pat
        cmp #OL_STOP
        beq .rest
        cmp #OL_JUMP
        bne .entry
        lda zp_p
        sta g_peek
        jmp .entry
.pat    ldy #0
        jmp .look
.note   cmp #RST
        beq .rest
        lda #0
        rts
.yes    lda #1
        rts
.rest   lda #2
        rts

;               PORTA LEGATO SLIDE VIB FCUT FSWEEP FMODE ARP ADSR TEMPO
cmd_args !by    1,    0,     2,    2,  1,   2,     1,    1,  2,   2

; ---------------------------------------------------------------- pattern reading
; X = voice. Reads commands up to the next note or rest.
!zone read_events
read_events
        lda v_patlo,x
        sta zp_p
        lda v_pathi,x
        sta zp_p+1
        ldy #0
.loop   lda (zp_p),y
        cmp #END
        bne .ev
        jsr next_pattern
        bcc .loop
        lda #0
        sta v_active,x
        lda #$fe
        sta v_gate,x
        ldy regoff,x
        lda v_wave,x
        and #$fe
        sta SID+4,y
        rts
.ev     iny
        cmp #$90
        bcc +
        jsr command
        jmp .loop
+       cmp #$80
        bcc .notins
        and #$0f
        asl
        asl
        asl
        asl
        sta v_ins,x
        jmp .loop
.notins cmp #$60
        bcc .note
        sbc #$5f
        sta v_dur,x
        jmp .loop
.note   pha
        tya
        clc
        adc zp_p
        sta v_patlo,x
        lda zp_p+1
        adc #0
        sta v_pathi,x
        lda v_dur,x
        sta v_rows,x
        pla
        cmp #RST
        beq .rest
        clc
        adc v_trans,x
        sta v_note,x
        lda n_flags,x
        and #N_TIE
        beq +
        jmp tie_note
+       jmp start_note
.rest   lda #$fe
        sta v_gate,x
        lda #0                  ; what was meant for a note does not outlive a rest
        sta n_flags,x
        sta n_sspd,x
        rts

; X = voice, A = command, Y at its arguments; returns Y past them.
!zone command
command cmp #PORTA
        bne +
        jsr arg
        sta n_porta,x
.tie    lda n_flags,x
        ora #N_TIE
        sta n_flags,x
        rts
+       cmp #LEGATO
        beq .tie
        cmp #SLIDE
        bne +
        jsr arg
        sta n_sdly,x
        jsr arg
        sta n_sspd,x
        rts
+       cmp #VIB
        bne +
        jsr arg
        sta n_vdly,x
        jsr arg
        sta n_vdep,x
        lda n_flags,x
        ora #N_VIB
        sta n_flags,x
        rts
+       cmp #FCUT
        bne +
        jsr arg
        sta g_cuthi
        lda #0
        sta g_cutlo
        sta g_fspd
        sta g_fauto
        rts
+       cmp #FSWEEP
        bne +
        jsr arg
        sta g_ftgt
        jsr arg
        sta g_fspd
        lda #0
        sta g_fauto
        rts
+       cmp #FMODE
        bne +
        jsr arg
        pha
        and #$f0
        sta g_res
        pla
        asl
        asl
        asl
        asl
        sta tmp_n
        lda g_mode
        and #$0f
        ora tmp_n
        sta g_mode
        rts
+       cmp #ARP
        bne +
        jsr arg
        sta v_arp,x
        rts
+       cmp #ADSR
        bne +
        jsr arg
        sta n_ad,x
        jsr arg
        sta n_sr,x
        lda n_flags,x
        ora #N_ENV
        sta n_flags,x
        rts
+       jsr arg                 ; TEMPO
        sta g_sw1
        jsr arg
        sta g_sw2
        rts

arg     lda (zp_p),y
        iny
        rts

; X = voice. Steps the order list to the next pattern and points zp_p at it, Y = 0.
; Carry set when the voice's order list has ended.
!zone next_pattern
next_pattern
        lda v_ollo,x
        sta zp_ol
        lda v_olhi,x
        sta zp_ol+1
.again  ldy v_olpos,x
        lda (zp_ol),y
        sta zp_p+1
        iny
        lda (zp_ol),y
        sta zp_p
        iny
        tya
        sta v_olpos,x
        lda zp_p+1
        cmp #$10
        bcs .pat
        cmp #OL_TRANS
        bne +
        lda zp_p
        sta v_trans,x
        jmp .again
+       cmp #OL_JUMP
        bne +
        lda zp_p
        sta v_olpos,x
        jmp .again
+       cmp #OL_CUT
        bne .stop
        lda zp_p
        sta g_cuthi
        lda #0
        sta g_cutlo
        sta g_fdir
        sta g_fspd
        lda #1
        sta g_fauto
        jmp .again
.stop   sec
        rts
.pat    ldy #0
        clc
        rts

; X = voice, v_note set. Starts the current instrument on it.
!zone start_note
start_note
        ldy v_ins,x
        lda ins+I_WAVE,y
        sta v_wave,x
        lda ins+I_WT,y
        sta v_wpos,x
        lda ins+I_PW,y
        sta v_pwhi,x
        lda #0
        sta v_pwlo,x
        sta v_pwdir,x
        sta v_pslo,x            ; no glide: the pitch is the note's
        sta v_pshi,x
        sta v_pcnt,x
        lda ins+I_PT,y
        sta v_ppos,x
        lda ins+I_FT,y
        beq +
        sta g_ftpos
        lda #0
        sta g_ftcnt
+       lda ins+I_FLAGS,y
        and #F_FILTER
        beq +
        lda g_route
        ora vbit,x
        bne ++
+       lda vbit,x
        eor #$ff
        and g_route
++      sta g_route
        jsr note_common
        lda n_flags,x
        and #N_ENV
        beq +
        lda n_ad,x
        pha
        lda n_sr,x
        jmp ++
+       ldy v_ins,x
        lda ins+I_AD,y
        pha
        lda ins+I_SR,y
++      ldy regoff,x
        sta SID+6,y
        pla
        sta SID+5,y
        lda #$ff
        sta v_gate,x
        lda #0
        sta n_flags,x
        rts

; X = voice, v_note set. A tied note: the gate, envelope, wave table and pulse carry
; on; with a glide speed the pitch travels to the new note.
!zone tie_note
tie_note
        lda n_porta,x
        sta v_pslo,x
        lda #0
        sta n_porta,x
        asl v_pslo,x
        rol
        asl v_pslo,x
        rol
        sta v_pshi,x
        jsr note_common
        lda #0
        sta n_flags,x
        rts

; X = voice, v_note set: the slide and vibrato every note starts with.
!zone note_common
note_common
        lda n_sdly,x
        sta v_sdly,x
        ldy #0
        lda n_sspd,x
        bpl +
        dey
+       sty tmp_hi
        asl
        rol tmp_hi
        asl
        rol tmp_hi
        sta v_sslo,x
        lda tmp_hi
        sta v_sshi,x
        lda #0
        sta n_sspd,x
        sta v_solo,x
        sta v_sohi,x
        sta v_vibdir,x
        sta v_vofflo,x
        sta v_voffhi,x
        sta v_vdlo,x
        sta v_vdhi,x
        lda #2                  ; the chord's first frame is the note itself
        sta v_arpi,x
        ldy v_ins,x
        lda ins+I_VPER,y
        lsr
        sta v_vibcnt,x
        lda n_flags,x
        and #N_VIB
        beq +
        lda n_vdly,x
        sta v_vibdly,x
        lda n_vdep,x
        jmp ++
+       lda ins+I_VDLY,y
        sta v_vibdly,x
        lda ins+I_VDEP,y
        ; vibrato step: a fixed fraction of the note's frequency, so every
        ; octave swings by the same interval
++      beq .novib
        sta tmp_n
        ldy v_note,x
        lda freq_hi,y
        sta tmp_hi
        lda freq_lo,y
-       lsr tmp_hi
        ror
        dec tmp_n
        bne -
        sta v_vdlo,x
        lda tmp_hi
        sta v_vdhi,x
.novib  rts

; ---------------------------------------------------------------- per-frame voice work
; X = voice: wave table step, chord, glide, slide, vibrato, pulse sweep, registers.
!zone voice_frame
voice_frame
        ldy v_wpos,x
        beq .nowt
        lda wt,y
        cmp #$ff
        bne +
        lda wt+1,y              ; jump inside the table
        tay
        lda wt,y
+       sta v_wave,x
        lda wt+1,y
        bmi .abs
        clc
        adc v_note,x
        sta v_fnote,x
        iny
        iny
        tya
        sta v_wpos,x
        jmp .arp
.abs    and #$7f                ; a fixed pitch (a drum): no chord on it
        sta v_fnote,x
        iny
        iny
        tya
        sta v_wpos,x
        jmp .pitch
.nowt   lda v_note,x
        sta v_fnote,x

.arp    lda v_arp,x
        beq .pitch
        ldy v_arpi,x
        iny
        cpy #3
        bcc +
        ldy #0
+       tya
        sta v_arpi,x
        beq .pitch              ; step 0: the note itself
        lda v_arp,x
        dey
        bne .ay
        lsr                     ; step 1: the high nibble
        lsr
        lsr
        lsr
        bpl .aadd
.ay     and #$0f
.aadd   clc
        adc v_fnote,x
        sta v_fnote,x

.pitch  ldy v_fnote,x
        lda v_pslo,x
        ora v_pshi,x
        bne .glide
.arrive lda freq_lo,y
        sta v_curlo,x
        lda freq_hi,y
        sta v_curhi,x
        lda #0
        sta v_pslo,x
        sta v_pshi,x
        jmp .slide
.glide  lda freq_lo,y           ; distance = target - current
        sec
        sbc v_curlo,x
        sta tmp_n
        lda freq_hi,y
        sbc v_curhi,x
        sta tmp_hi
        bcc .gdown
        lda tmp_n
        cmp v_pslo,x
        lda tmp_hi
        sbc v_pshi,x
        bcc .arrive
        lda v_curlo,x
        adc v_pslo,x            ; carry is set: one more than the step, harmless
        sta v_curlo,x
        lda v_curhi,x
        adc v_pshi,x
        sta v_curhi,x
        jmp .slide
.gdown  lda v_curlo,x
        sec
        sbc freq_lo,y
        sta tmp_n
        lda v_curhi,x
        sbc freq_hi,y
        sta tmp_hi
        lda tmp_n
        cmp v_pslo,x
        lda tmp_hi
        sbc v_pshi,x
        bcc .arrive
        lda v_curlo,x
        sbc v_pslo,x            ; carry is set: no borrow
        sta v_curlo,x
        lda v_curhi,x
        sbc v_pshi,x
        sta v_curhi,x

.slide  lda v_sslo,x
        ora v_sshi,x
        beq .vib
        lda v_sdly,x
        beq +
        dec v_sdly,x
        jmp .vib
+       lda v_solo,x
        clc
        adc v_sslo,x
        sta v_solo,x
        lda v_sohi,x
        adc v_sshi,x
        sta v_sohi,x

.vib    ldy v_ins,x
        lda v_vdlo,x
        ora v_vdhi,x
        beq .pw
        lda v_vibdly,x
        beq .vrun
        dec v_vibdly,x
        jmp .pw
.vrun   lda v_vibdir,x
        bne .vdown
        lda v_vofflo,x
        clc
        adc v_vdlo,x
        sta v_vofflo,x
        lda v_voffhi,x
        adc v_vdhi,x
        sta v_voffhi,x
        jmp .vcnt
.vdown  lda v_vofflo,x
        sec
        sbc v_vdlo,x
        sta v_vofflo,x
        lda v_voffhi,x
        sbc v_vdhi,x
        sta v_voffhi,x
.vcnt   dec v_vibcnt,x
        bne .pw
        lda ins+I_VPER,y
        sta v_vibcnt,x
        lda v_vibdir,x
        eor #1
        sta v_vibdir,x

.pw     lda ins+I_PT,y
        beq .sweep
        jsr pulse_table
        jmp .regs
.sweep  lda ins+I_PWS,y
        beq .regs
        lda v_pwdir,x
        bne .pwdown
        lda v_pwlo,x
        clc
        adc ins+I_PWS,y
        sta v_pwlo,x
        lda v_pwhi,x
        adc #0
        sta v_pwhi,x
        cmp ins+I_PWMAX,y
        bcc .regs
        inc v_pwdir,x
        bne .regs
.pwdown lda v_pwlo,x
        sec
        sbc ins+I_PWS,y
        sta v_pwlo,x
        lda v_pwhi,x
        sbc #0
        sta v_pwhi,x
        cmp ins+I_PWMIN,y
        bcs .regs
        dec v_pwdir,x

.regs   lda v_curlo,x           ; pitch + slide + vibrato
        clc
        adc v_solo,x
        sta tmp_n
        lda v_curhi,x
        adc v_sohi,x
        sta tmp_hi
        lda tmp_n
        clc
        adc v_vofflo,x
        sta tmp_n
        lda tmp_hi
        adc v_voffhi,x
        ldy regoff,x
        sta SID+1,y
        lda tmp_n
        sta SID+0,y
        lda v_pwlo,x
        sta SID+2,y
        lda v_pwhi,x
        sta SID+3,y
        lda v_wave,x
        and v_gate,x
        sta SID+4,y
        rts

regoff  !by 0, 7, 14
vbit    !by 1, 2, 4

        !source "notes.asm"

; ---------------------------------------------------------------- song data helpers
L1 = $60                        ; lengths in rows
L2 = $61
L3 = $62
L4 = $63
L5 = $64
L6 = $65
L7 = $66
L8 = $67
L10 = $69
L12 = $6b
L14 = $6d
L16 = $6f
L24 = $77
L32 = $7f
ABS = $80                       ; wave table: absolute note instead of an offset

!macro ins .ad, .sr, .wave, .wt, .pw, .pws, .pwmin, .pwmax, .vdly, .vdep, .vper, .flags {
        !by .ad, .sr, .wave, .wt, .pw, .pws, .pwmin, .pwmax, .vdly, .vdep, .vper, .flags, 0, 0, 0, 0
}
; an instrument built from tables: wave, pulse and filter table offsets (0 for none)
!macro tins .ad, .sr, .wt, .pt, .ft, .vdly, .vdep, .vper, .flags {
        !by .ad, .sr, $41, .wt, 0, 0, 0, 0, .vdly, .vdep, .vper, .flags, .pt, .ft, 0, 0
}
!macro pat .p {
        !by >.p, <.p
}
!macro bar .t, .p {
        !by OL_TRANS, .t & $ff, >.p, <.p
}
!macro cut .c {
        !by OL_CUT, .c
}
!macro loop .ol, .target {
        !by OL_JUMP, .target - .ol
}
!macro stop {
        !by OL_STOP, 0
}
!macro song .speed, .res, .mode, .fmin, .fmax, .fsweep, .ol1, .ol2, .ol3, .ins, .wt {
        +tsong .speed, .res, .mode, .fmin, .fmax, .fsweep, .ol1, .ol2, .ol3, .ins, .wt, no_table, no_table
}
!macro tsong .speed, .res, .mode, .fmin, .fmax, .fsweep, .ol1, .ol2, .ol3, .ins, .wt, .pt, .ft {
        !by .speed, .res, .mode, .fmin, .fmax, .fsweep, .speed - 2
        !wo .ol1, .ol2, .ol3, .ins, .wt, .pt, .ft
}
no_table !by 0, 0               ; for songs without pulse or filter tables
!ifdef FIXTURE {
        !source "fixture.asm"
} else {
        !source "songs.asm"
}

; ---------------------------------------------------------------- variables
; Kept inside the image: the player may use the page below us for itself.
        !align 255, 0, 0
ins      !fill 256              ; the song's instruments
wt       !fill 256              ; the song's wave table
pt       !fill 256              ; the song's pulse table
ft       !fill 256              ; the song's filter table
vars
g_speed  !by 0                  ; frames per this row
g_res    !by 0                  ; $d417 high nibble: resonance
g_mode   !by 0                  ; $d418: filter mode and volume
g_fmin   !by 0
g_fmax   !by 0
g_fsweep !by 0
g_hrtick !by 0                  ; tick on which a note's last row lets go (speed - 2)
g_sw1    !by 0                  ; frames per even row
g_sw2    !by 0                  ; frames per odd row
g_row    !by 0
g_cutlo  !by 0
g_cuthi  !by 0
g_fdir   !by 0
g_fauto  !by 0                  ; the song's swing runs
g_ftgt   !by 0
g_fspd   !by 0
g_route  !by 0
g_tick   !by 0
g_peek   !by 0                  ; order list position while looking ahead
g_ftpos  !by 0                  ; filter table position, 0 when none runs
g_ftcnt  !by 0                  ; frames left of its moving step
g_ftspd  !by 0
g_fofflo !by 0                  ; its offset over the cutoff
g_foffhi !by 0
tmp_n    !by 0
tmp_hi   !by 0
v_ollo   !fill 3
v_olhi   !fill 3
v_olpos  !fill 3
v_patlo  !fill 3
v_pathi  !fill 3
v_trans  !fill 3
v_dur    !fill 3
v_rows   !fill 3
v_ins    !fill 3
v_note   !fill 3
v_fnote  !fill 3
v_gate   !fill 3
v_active !fill 3
v_wave   !fill 3
v_wpos   !fill 3
v_pwlo   !fill 3
v_pwhi   !fill 3
v_pwdir  !fill 3
v_vibdly !fill 3
v_vibcnt !fill 3
v_vibdir !fill 3
v_vdlo   !fill 3
v_vdhi   !fill 3
v_vofflo !fill 3
v_voffhi !fill 3
v_curlo  !fill 3                ; sounding pitch before slide and vibrato
v_curhi  !fill 3
v_pslo   !fill 3                ; glide step, 0 when not gliding
v_pshi   !fill 3
v_sdly   !fill 3
v_sslo   !fill 3                ; slide step a frame
v_sshi   !fill 3
v_solo   !fill 3                ; slide so far
v_sohi   !fill 3
v_arp    !fill 3
v_ppos   !fill 3                ; pulse table position
v_pcnt   !fill 3                ; frames left of its moving step
v_pspd   !fill 3
v_arpi   !fill 3
n_flags  !fill 3                ; what the next note brings
n_porta  !fill 3
n_sdly   !fill 3
n_sspd   !fill 3
n_vdly   !fill 3
n_vdep   !fill 3
n_ad     !fill 3
n_sr     !fill 3
vars_end
