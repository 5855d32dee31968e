; The intro's KSC tune: PSID header, a small three-voice music driver and four songs.
; Assemble with: acme -f plain -o intro.sid intro.asm

!cpu 6502


LOAD    = $1000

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
        !be16 4                 ; songs
        !be16 3                 ; start song
        !be32 0                 ; every song on the 50 Hz vertical blank
.name   !raw "Veldrane 23 Intro"
        !fill 32 - (* - .name), 0
.author !raw "Tallowmere"
        !fill 32 - (* - .author), 0
.rel    !raw "2026 Veldrane Staff"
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
; $00-$5d note, $60-$7f length in rows ($5f + rows), $80-$8f instrument

; Order list entries are two bytes: a pattern address (high byte first, always
; $10 or above) or one of these commands with its argument.
OL_TRANS = 1
OL_JUMP  = 2
OL_STOP  = 3
OL_CUT   = 4                    ; so that every pass of a loop sounds the same

; Instrument record, 16 bytes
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
F_HR     = 1                    ; hard restart: zero the envelope before the next note
F_FILTER = 2                    ; route the voice through the filter
HR_FRAMES = 2

; ---------------------------------------------------------------- init
; A = song, counted from 0.
!zone do_init
do_init and #3
        asl
        tay
        lda song_table,y
        sta zp_p
        lda song_table+1,y
        sta zp_p+1

        lda #0
        ldx #vars_end - vars - 1
-       sta vars,x
        dex
        bpl -
        ldx #$18
-       sta SID,x
        dex
        bpl -

        ldy #0
-       lda (zp_p),y            ; speed, filter: resonance, mode, min, max, sweep, start
        sta g_speed,y
        iny
        cpy #7
        bne -
        lda g_fmin
        sta g_cuthi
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
        ; attacks cleanly, and with a hard restart also empty the envelope
.hr     cmp g_hrtick
        bne .frame
        lda v_rows,x
        cmp #1
        bne .frame
        lda #$fe
        sta v_gate,x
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
+
        ; filter cutoff swings slowly between its two limits
        lda g_fsweep
        beq .wf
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
        bcc .wf
        inc g_fdir
        bne .wf
.fdown  lda g_cutlo
        sec
        sbc g_fsweep
        sta g_cutlo
        lda g_cuthi
        sbc #0
        sta g_cuthi
        cmp g_fmin
        bcs .wf
        dec g_fdir
.wf     lda g_cuthi
        sta SID+$16
        lda g_route
        ora g_res
        sta SID+$17
        lda g_mode
        sta SID+$18
        rts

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
        cmp #$80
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
        jmp start_note
.rest   lda #$fe
        sta v_gate,x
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
        lda zp_p                ; restart the filter swing from this cutoff
        sta g_cuthi
        lda #0
        sta g_cutlo
        sta g_fdir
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
        lda ins+I_VDLY,y
        sta v_vibdly,x
        lda ins+I_VPER,y
        lsr
        sta v_vibcnt,x
        lda #0
        sta v_pwlo,x
        sta v_pwdir,x
        sta v_vibdir,x
        sta v_vofflo,x
        sta v_voffhi,x
        sta v_vdlo,x
        sta v_vdhi,x
        lda ins+I_FLAGS,y
        and #F_FILTER
        beq +
        lda g_route
        ora vbit,x
        bne ++
+       lda vbit,x
        eor #$ff
        and g_route
++      sta g_route
        ; vibrato step: a fixed fraction of the note's frequency, so every
        ; octave swings by the same interval
        lda ins+I_VDEP,y
        beq .novib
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
.novib  ldy v_ins,x
        lda ins+I_AD,y
        pha
        lda ins+I_SR,y
        ldy regoff,x
        sta SID+6,y
        pla
        sta SID+5,y
        lda #$ff
        sta v_gate,x
        rts

; ---------------------------------------------------------------- per-frame voice work
; X = voice: wave table step, vibrato, pulse sweep, then the voice's registers.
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
        bcc .setn
.abs    and #$7f
.setn   sta v_fnote,x
        iny
        iny
        tya
        sta v_wpos,x
        jmp .vib
.nowt   lda v_note,x
        sta v_fnote,x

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

.pw     lda ins+I_PWS,y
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

.regs   ldy v_fnote,x
        lda freq_lo,y
        clc
        adc v_vofflo,x
        sta tmp_n
        lda freq_hi,y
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
        !source "songs.asm"

; ---------------------------------------------------------------- variables
; Kept inside the image: the player may use the page below us for itself.
vars
g_speed  !by 0                  ; frames per row
g_res    !by 0                  ; $d417 high nibble: resonance
g_mode   !by 0                  ; $d418: filter mode and volume
g_fmin   !by 0
g_fmax   !by 0
g_fsweep !by 0
g_hrtick !by 0                  ; tick on which a note's last row lets go (speed - 2)
g_cutlo  !by 0
g_cuthi  !by 0
g_fdir   !by 0
g_route  !by 0
g_tick   !by 0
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
vars_end
