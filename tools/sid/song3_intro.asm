; ---------------------------------------------------------------- song 3: the intro tune
; A minor, speed 6, 68 bars round and an 8-bar intro: about 130 s before it repeats.
;   intro  Am F C G Am F G E   pads, then chopped chords over kick and hats, opening under a
;          filter sweep that is widest on A's downbeat
;   A      the pulse lead's theme, its hook in the first bar, dry over the drums and a wah bass
;   A'     the theme an octave up on new harmony: Fmaj7 Dm7 Am7 Em7 Dm9 Bbmaj7 G E
;   B      a sawtooth second lead over Dm Am Dm E F G Am E; the drums move into the bass voice
;          and the third voice chops the chords through a band pass
;   B'     the same lead answered differently over a pedal on E, drums back on the third voice
;   break  soft pads climbing through inversions under a resonant sweep that opens the next
;          section; the second lead's saw, soft, answers them; then the hook remembered, dark
;          in the filter over the bass alone, and a roll
;   C      a triangle flute with a breath of noise over F G Em Am Dm G C E, soft and alone with the bass for
;          four bars, then on half-time drums
;   C'     the flute an octave up, its second half new, drums in full
;   A''    the first theme an octave up, re-harmonised again (C Dm7 F G, then a second half of
;          its own over Dm7 G7 C A), on a lead of its own, pulse and saw by turns, dry over
;          the wah bass: the peak of the piece
;   turn   F G E E, the filter opening, and the snare roll landing on A's downbeat
; Every instrument is built from tables: the wave table shapes the attack (a click of
; noise, a blip an octave up) and the drums; the pulse table sweeps the width; the
; bass's filter table gives each note a wah that rides over the cutoff the form sets.
; Where the lead goes through the filter (the break's hook, C, C') the bass leaves its wah off, and the lead's and the flute's own filter programs shape each note.
; The loudness follows the form: the intro builds into A; the break and C's first half are the quiet.

!zone song3
I3_LEAD  = $80
I3_BASS  = $81
I3_KICK  = $82
I3_SNARE = $83
I3_HAT   = $84
I3_OHAT  = $85
I3_TOM   = $86
I3_LEAD2 = $87
I3_FLUTS = $88                                  ; the filtered flute, softer
I3_PAD   = $89
I3_CHOP  = $8a
I3_BASS2 = $8b
I3_LEADX = $8c                                  ; the return's lead: pulse and saw by turns, dry and open
I3_BASSD = $8d                                  ; the bass without its wah: the lead's program owns the filter
I3_FLUTF = $8e                                  ; the flute through the filter, with a program of its own
I3_LEADF = $8f                                  ; the pulse lead through the filter, likewise

;            AD   SR   wave table      pulse table     filter table  vib: dly dep per  flags
ins3    +tins $08, $8a, wt3_lead - wt3, pt3_lead - pt3, 0,                 12,  7,  4,  F_HR
        +tins $09, $f8, wt3_bass - wt3, pt3_bass - pt3, ft3_wah - ft3,      0,  0,  2,  F_HR | F_FILTER
        +tins $0a, $00, wt3_kick - wt3, pt3_kick - pt3, 0,                  0,  0,  2,  F_HR
        +tins $0b, $00, wt3_snare - wt3, pt3_drum - pt3, 0,                 0,  0,  2,  F_HR
        +tins $03, $00, wt3_hat - wt3,  pt3_drum - pt3, 0,                  0,  0,  2,  F_HR
        +tins $07, $00, wt3_ohat - wt3, pt3_drum - pt3, 0,                  0,  0,  2,  F_HR
        +tins $09, $00, wt3_tom - wt3,  pt3_tom - pt3,  0,                  0,  0,  2,  F_HR
        +tins $0a, $aa, wt3_lead2 - wt3, pt3_lead2 - pt3, 0,                8,  7,  4,  F_HR
        +tins $3a, $cb, wt3_flute - wt3, pt3_flute - pt3, ft3_flute - ft3, 16,  7,  6,  F_HR | F_FILTER
        +tins $a8, $ca, wt3_plain - wt3, pt3_pad - pt3, 0,                  0,  0,  2,  F_HR | F_FILTER
        +tins $07, $c0, wt3_plain - wt3, pt3_chop - pt3, 0,                 0,  0,  2,  F_HR | F_FILTER
        +tins $09, $f6, wt3_saw - wt3,  pt3_drum - pt3, 0,                  0,  0,  2,  F_HR
        +tins $09, $ca, wt3_leadx - wt3, pt3_lead - pt3, 0,                10,  7,  4,  F_HR
        +tins $09, $f8, wt3_bass - wt3, pt3_bass - pt3, 0,                  0,  0,  2,  F_HR | F_FILTER
        +tins $3a, $fb, wt3_flute - wt3, pt3_flute - pt3, ft3_flute - ft3, 16,  7,  6,  F_HR | F_FILTER
        +tins $09, $8a, wt3_lead - wt3, pt3_lead - pt3, ft3_lead - ft3,    12,  7,  4,  F_HR | F_FILTER

; Wave table: pairs of (waveform, note offset or ABS + note), one a frame; $ff jumps to
; the pair at the offset.
wt3     !by 0, 0                                ; offset 0 means "no table"
wt3_lead !by $81, ABS + c7                      ; a click, a blip an octave up, the pulse
        !by $41, 12
        !by $41, 12
.lead   !by $41, 0
        !by $ff, .lead - wt3
wt3_lead2 !by $81, ABS + e7                     ; a click, a blip of fifth and octave, the saw
        !by $21, 12
        !by $21, 7
        !by $21, 12
.lead2  !by $21, 0
        !by $ff, .lead2 - wt3
wt3_flute !by $81, ABS + a6                     ; breath, then the triangle's soft tone
        !by $81, ABS + e6
        !by $81, ABS + c6
        !by $11, 12
.flute  !by $11, 0
        !by $ff, .flute - wt3
wt3_leadx !by $81, ABS + c7                     ; a click, then pulse and saw by turns: a
        !by $21, 12                             ; reedy shimmer of its own
.leadx  !by $41, 0
        !by $41, 0
        !by $21, 0
        !by $21, 0
        !by $ff, .leadx - wt3
wt3_bass !by $81, ABS + c6                      ; a pick, the octave, the body
        !by $41, 12
        !by $41, 12
.bass   !by $41, 0
        !by $ff, .bass - wt3
wt3_saw !by $81, ABS + g6
        !by $21, 12
.saw    !by $21, 0
        !by $ff, .saw - wt3
wt3_plain
.plain  !by $41, 0
        !by $ff, .plain - wt3
wt3_kick !by $81, ABS + d6                      ; a click, then a falling pulse
        !by $41, ABS + e4
        !by $41, ABS + a3
        !by $41, ABS + e3
        !by $41, ABS + c3
        !by $41, ABS + a2
        !by $41, ABS + f2
        !by $41, ABS + e2
        !by $41, ABS + d2
        !by $41, ABS + cs2
.kick   !by $40, ABS + c2
        !by $ff, .kick - wt3
wt3_snare !by $81, ABS + d7                     ; crack, pitched body, falling hiss
        !by $41, ABS + b4
        !by $41, ABS + g4
        !by $41, ABS + e4
        !by $41, ABS + d4
        !by $81, ABS + c7
        !by $81, ABS + a6
        !by $81, ABS + g6
        !by $81, ABS + f6
        !by $81, ABS + e6
.snare  !by $81, ABS + d6
        !by $ff, .snare - wt3
wt3_hat !by $81, ABS + a7
        !by $81, ABS + e7
        !by $81, ABS + g7
.hat    !by $80, ABS + b6
        !by $ff, .hat - wt3
wt3_ohat !by $81, ABS + a7
        !by $81, ABS + fs7
        !by $81, ABS + d7
.ohat   !by $81, ABS + g7
        !by $ff, .ohat - wt3
wt3_tom !by $81, ABS + c6                       ; on the note played, falling
        !by $41, 7
        !by $41, 5
        !by $41, 4
        !by $41, 3
        !by $41, 2
        !by $41, 1
.tom    !by $41, 0
        !by $ff, .tom - wt3

; Pulse table: $8h, l sets the width to $hll; n, speed moves it by speed a frame for n
; frames; 0, 0 holds; $ff jumps.
pt3     !by 0, 0
pt3_lead !by PW_SET | 2, $80                    ; opens quickly, then breathes slowly
        !by 24, 40
.plead   !by 64, 12
        !by 64, -12 & $ff
        !by $ff, .plead - pt3
pt3_lead2 !by PW_SET | 1, $00                   ; thin to round fast, then a quick shimmer
        !by 16, 96
.plead2  !by 40, -24 & $ff
        !by 40, 24
        !by $ff, .plead2 - pt3
pt3_flute !by PW_SET | 7, $00
.pflute  !by 50, 8
        !by 50, -8 & $ff
        !by $ff, .pflute - pt3
pt3_bass !by PW_SET | 1, $80
        !by 8, 64
        !by 40, 8
.pbass   !by 60, -6 & $ff
        !by 60, 6
        !by $ff, .pbass - pt3
pt3_pad !by PW_SET | 2, $00
.ppad    !by 120, 6
        !by 120, -6 & $ff
        !by $ff, .ppad - pt3
pt3_chop !by PW_SET | 3, $00
        !by 10, 40
        !by 0, 0
pt3_kick !by PW_SET | 6, $00
        !by 8, 64
        !by 0, 0
pt3_drum !by PW_SET | 5, $00
        !by 0, 0
pt3_tom !by PW_SET | 4, $00
        !by 12, -16 & $ff
        !by 0, 0

; Filter table: $80, offset sets the offset over the cutoff; n, speed moves it by
; speed / 16 a frame for n frames; 0, 0 holds; $ff jumps.
ft3     !by 0, 0
ft3_wah !by F_SET, $38                          ; each bass note opens, then closes past the base
        !by 6, -$50 & $ff
        !by 20, -$10 & $ff
        !by 0, 0
ft3_lead !by F_SET, -$30 & $ff                  ; each lead note: shut, a quick bloom, a slower
        !by 5, $70                              ; rise past the cutoff, then a slow wah for as
        !by 12, $20                             ; long as the note holds
        !by 8, -$18 & $ff
.flead  !by 20, -$0c & $ff
        !by 4, 0
        !by 20, $0c
        !by 4, 0
        !by $ff, .flead - ft3
ft3_flute !by F_SET, -$40 & $ff                 ; breath: opens slowly from dark, overshoots,
        !by 16, $40                             ; settles, and then the tone breathes in and out
        !by 6, -$20 & $ff
.fflute !by 30, $08
        !by 30, -$08 & $ff
        !by $ff, .fflute - ft3

song_intro +tsong 6, $a0, $1f, $10, $10, $00, ol_i1, ol_i2, ol_i3, ins3, wt3, pt3, ft3

p3_rest !by L16, RST, END

; ---------------------------------------------------------------- chords
; A chord is a note and two intervals above it (ARP); the voicings move by the nearest
; step from chord to chord.
!macro pad .n, .arp {
        !by I3_PAD, ARP, .arp, L16, .n, END
}
!macro pad_soft .n, .arp {                      ; the break's: its chords held lower
        !by I3_PAD, ARP, .arp, ADSR, $a8, $6a, L16, .n, END
}
!macro pad_tie .n, .arp {                       ; the next chord without a new attack
        !by ARP, .arp, LEGATO, L16, .n, END
}
!macro chop .n, .arp {
        !by I3_CHOP, ARP, .arp, L3, .n, .n, L2, .n, L3, .n, .n, L2, .n, END
}
p_pad_am  +pad a3, $37                          ; a c e
p_pad_dm2 +pad a3, $58                          ; a d f
p_pad_ams +pad_soft a3, $37
p_tie_am1 +pad_tie c4, $49
p_tie_f   +pad_tie a3, $38
p_tie_f2  +pad_tie c4, $59
p_tie_c2  +pad_tie g3, $59
p_tie_g1  +pad_tie b3, $38
p_ch_am   +chop a3, $37
p_ch_am1  +chop c4, $49
p_ch_f    +chop a3, $38
p_ch_f2   +chop c4, $59
p_ch_g1   +chop b3, $38
p_ch_dm2  +chop a3, $58
p_ch_e1   +chop gs3, $39
p_ch_e2   +chop b3, $59                         ; b e g#
; A stop before a section whose first voice leaves the filter or joins it: the chip shifts its
; level when a voice changes path, and in the silence of the stop that passes unheard. A
; silent note of the next instrument makes the change.
!macro chop_stop .n, .arp, .next {
        !by I3_CHOP, ARP, .arp, L3, .n, .n, L2, .n, L3, .n, .n
        !by ARP, 0, ADSR, $f0, $00, .next, L2, .n, END
}
p_ch_e2s  +chop_stop b3, $59, I3_LEAD

; ---------------------------------------------------------------- bass
; One bar each, on A; a chord's bar is the same bar moved by .t semitones when the song
; is assembled, so that the order list stays short.
!macro b_hold .t {
        !by L16, a1 + .t
}
!macro b_a .t {
        !by L2, a1 + .t, a1 + .t, a2 + .t, a1 + .t, L1, a1 + .t, a1 + .t, L2, a2 + .t, e2 + .t, a1 + .t
}
!macro b_drive .t {
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, L2, a1 + .t, L1, e2 + .t, a1 + .t
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, e2 + .t, a2 + .t, e2 + .t, a1 + .t
}
!macro b_a_stop .t {
        !by L2, a1 + .t, a1 + .t, a2 + .t, a1 + .t, L1, a1 + .t, a1 + .t, L2, a2 + .t, e2 + .t, RST
}
!macro b_drive_stop .t {
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, L2, a1 + .t, L1, e2 + .t, a1 + .t
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, e2 + .t, a2 + .t, L2, RST
}
!macro b_break_stop .t {
        !by L16, ADSR, $09, $88, a1 + .t, L8, ADSR, $09, $88, a1 + .t
        !by L4, ADSR, $09, $88, e2 + .t, L2, ADSR, $09, $88, a2 + .t, RST
}
; a pedal: the drive's rhythm on one note and its octave
!macro b_pedal .t {
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, L2, a1 + .t, L1, a2 + .t, a1 + .t
        !by L2, a1 + .t, L1, a1 + .t, a2 + .t, a1 + .t, a2 + .t, a1 + .t, a2 + .t
}
!macro b_c .t {
        !by L6, a1 + .t, L2, a2 + .t, L4, a1 + .t, L2, e2 + .t, a2 + .t
}
!macro b_break .t {                             ; two bars, softly
        !by L16, ADSR, $09, $88, a1 + .t, L8, ADSR, $09, $88, a1 + .t
        !by L4, ADSR, $09, $88, e2 + .t, ADSR, $09, $88, a2 + .t
}
; the drums in the bass voice: kick and snare between the notes
!macro b_kick .t {
        !by L1, I3_KICK, c4, L3, I3_BASS2, a1 + .t, L2, I3_SNARE, c4, I3_BASS2, a2 + .t
        !by L1, I3_KICK, c4, L3, I3_BASS2, a1 + .t, L2, I3_SNARE, c4, I3_BASS2, e2 + .t
}
; Am F C G Am F G E
p_bass_intro !by I3_BASS
        +b_hold 0
        +b_hold -4
        +b_hold 3
        +b_hold -2
        +b_a 0
        +b_a -4
        +b_a -2
        +b_a_stop -5
        !by END
p_bass_a1 !by I3_BASS
        +b_a 0
        +b_a -4
        +b_a 3
        +b_a -2
        !by END
p_bass_a1b !by I3_BASS
        +b_a 0
        +b_a -4
        +b_a -2
        +b_a -5
        !by END
; A' under the same theme: Fmaj7 Dm7 Am7 Em7 Dm9 Bbmaj7 G E, the roots falling
p_bass_a2 !by I3_BASS
        +b_drive -4
        +b_drive 5
        +b_drive 0
        +b_drive -5
        +b_drive -7
        +b_drive 1
        +b_drive -2
        +b_drive -5
        !by END
; Dm Am Dm E F G Am E
p_bass_b1
        +b_kick 5
        +b_kick 0
        +b_kick 5
        +b_kick -5
        +b_kick -4
        +b_kick -2
        +b_kick 0
        +b_kick -5
        !by END
; B': Dm Am Dm E F G over a pedal on E, let go into Am E
p_bass_b2 !by I3_BASS
        +b_pedal -5
        +b_pedal -5
        +b_pedal -5
        +b_pedal -5
        +b_pedal -5
        +b_pedal -5
        +b_drive 0
        +b_drive_stop -5
        !by END
; Am F Dm E, two bars each
p_bass_break !by I3_BASS
        +b_break 0
        +b_break -4
        !by I3_BASSD                            ; the wah off under the lead's own program
        +b_break 5
        +b_break_stop -5
        !by END
; F G Em Am Dm G C E
p_bass_c1 !by I3_BASSD
        +b_c -4
        +b_c -2
        +b_c -5
        +b_c 0
        !by END
p_bass_c1b
        +b_c 5
        +b_c -2
        +b_c 3
        +b_c -5
        !by END
p_bass_c2 !by I3_BASSD
        +b_drive -4
        +b_drive -2
        +b_drive -5
        +b_drive 0
        +b_drive 5
        +b_drive -2
        +b_drive 3
        +b_drive -5
        !by END
; C Dm7 F G Dm7 G7 C A: the first theme in the major, landing on A major
p_bass_a3 !by I3_BASS
        +b_drive 3
        +b_drive 5
        +b_drive -4
        +b_drive -2
        +b_drive 5
        +b_drive -2
        +b_drive 3
        +b_drive 0
        !by END
; F G E E, the last note sliding up an octave into the first bar again
p_bass_turn !by I3_BASSD
        +b_drive -4
        +b_drive -2
        +b_drive -5
        !by L3, e1, e1, L2, e1, L3, e2, e1, L2, SLIDE, 2, 30, b1, END

; the filter's part in the form, as patterns of commands only
p_f_intro !by FCUT, $08, FSWEEP, $68, 2, END    ; the intro opens over all eight bars, widest on A's downbeat
p_f_band  !by FMODE, $63, END                   ; B: the chopped chords through low and band pass, open enough to be heard
p_f_low   !by FMODE, $a1, END
p_f_wah   !by FMODE, $81, END                   ; A's wah bass, a little less sharp than B' has it
p_f_c     !by FMODE, $51, FCUT, $50, END       ; C: the flute starts dark and quiet
p_f_c2    !by FSWEEP, $80, 2, END               ; and opens as the drums come in
p_f_break !by FMODE, $81, FCUT, $18, FSWEEP, $b0, 3, END ; the break shuts it and opens it into C
p_f_turn  !by FCUT, $20, FSWEEP, $70, 3, END    ; the turn opens it to where A's wah bass sits

; ---------------------------------------------------------------- drums
K = I3_KICK
S = I3_SNARE
H = I3_HAT
O = I3_OHAT
T = I3_TOM
p_beat  !by L2, K, c4, H, c4, S, c4, H, c4, K, c4, L1, H, c4, K, c4
        !by L2, S, c4, L1, H, c4, H, c4, END
p_beat_b !by L2, K, c4, H, c4, S, c4, O, c4, K, c4, H, c4, S, c4, L1, O, c4, K, c4, END
p_fill_s !by L2, K, c4, H, c4, S, c4, H, c4, K, c4
        !by L1, S, c4, S, c4, S, c4, K, c4, S, c4, S, c4, END
p_fill_tom !by L2, K, c4, H, c4, S, c4, H, c4, T, e4, T, c4, T, a3, T, f3, END
p_roll  !by L2, S, c4, c4, c4, c4, L1, c4, c4, c4, c4, c4, c4, c4, c4, END
; the same ending in a stop
p_fill_toms !by L2, K, c4, H, c4, S, c4, H, c4, T, e4, T, c4, T, a3, RST, END
p_rolls !by L2, S, c4, c4, c4, c4, L1, c4, c4, c4, c4, c4, c4, L2, RST, END
p_fill_ins !by L2, K, c4, H, c4, K, c4, H, c4, L1, S, c4, c4, c4, c4, c4, c4, L2, RST, END
p_half  !by L4, K, c4, H, c4, S, c4, L2, H, c4, O, c4, END
p_half_fill !by L4, K, c4, H, c4, S, c4, L1, S, c4, S, c4, T, e4, T, c4, END
p_kick_hats !by L2, K, c4, H, c4, O, c4, H, c4, K, c4, H, c4, K, c4, O, c4, END ; the intro's pulse: no snare yet
p_fill_in !by L2, K, c4, H, c4, K, c4, H, c4, L1, S, c4, c4, c4, c4, c4, c4, c4, c4, END

; ---------------------------------------------------------------- leads
; A theme over Am F C G Am F G E. Its hook is the first bar: a struck note said twice across
; the bar's 3 + 3 + 2, a step down and back, then a leap; the fifth bar leaps further. The
; theme's patterns leave the instrument to the order list, which plays them dry or through
; the filter.
p_lead  !by ARP, 0, I3_LEAD, END
p_leadf !by ARP, 0, I3_LEADF, END
p_leadx !by ARP, 0, I3_LEADX, END
p_la1   !by L3, e5, e5, L2, d5, e5, L4, a5, L2, g5, END
p_la2   !by L3, f5, LEGATO, e5, L2, c5, L6, VIB, 10, 6, a4, L2, c5, END
p_la3   !by L3, g5, f5, L2, e5, d5, e5, PORTA, 200, c6, LEGATO, b5, END
p_la4   !by L6, VIB, 8, 6, b5, L2, LEGATO, a5, L4, g5, SLIDE, 14, -16 & $ff, d5, END
p_la5   !by L3, e5, e5, L2, d5, e5, L4, c6, L2, a5, END
p_la6   !by L3, f5, e5, L2, c5, L4, PORTA, 160, a5, L2, g5, LEGATO, f5, END
p_la7   !by L3, g5, a5, L2, g5, f5, d5, e5, LEGATO, f5, END
p_la8   !by L8, VIB, 4, 6, gs5, L2, fs5, e5, d5, SLIDE, 6, -12 & $ff, b4, END
; the octave-up statement's own fourth and last bars, written an octave down
p_la4o  !by L2, g4, a4, b4, d5, L4, PORTA, 120, g5, SLIDE, 10, -16 & $ff, d5, END
p_la8o  !by L4, e4, gs4, L8, VIB, 0, 6, PORTA, 60, b4, END
; the return's own second half over Dm7 G7 C A: the hook's repeated note falls instead
; of leaping, the line climbs again and lands on A major, which the turn's F answers
p_lx5   !by L3, a6, a6, L2, g6, f6, L4, e6, L2, d6, END
p_lx6   !by L6, VIB, 8, 6, f6, L2, LEGATO, e6, L4, d6, b5, END
p_lx7   !by L2, c6, d6, e6, g6, L4, PORTA, 120, c7, L2, LEGATO, b6, g6, END
p_lx8   !by L8, VIB, 4, 6, cs7, L4, a6, L2, e6, cs6, END
; the break's last bar: the leading note held into the flute, a stop for the change of
; instrument
p_lbr8  !by L14, VIB, 6, 6, b4, L2, ADSR, $f0, $00, I3_FLUTF, b4, END
; B theme over Dm Am Dm E F G Am E
p_lb1   !by ARP, 0, I3_LEAD2, L6, d6, L2, LEGATO, e6, f6, e6, L4, PORTA, 100, a5, END
p_lb2   !by I3_LEAD2, L6, c6, L2, LEGATO, b5, L4, a5, VIB, 6, 6, e6, END
p_lb3   !by I3_LEAD2, L6, VIB, 10, 6, f6, L2, LEGATO, e6, L4, d6, a5, END
p_lb4   !by I3_LEAD2, L6, b5, L2, LEGATO, c6, L4, b5, PORTA, 80, gs5, END
p_lb5   !by I3_LEAD2, L4, a5, L2, g5, a5, L6, PORTA, 200, f6, L2, LEGATO, e6, END
p_lb6   !by I3_LEAD2, L4, d6, L2, c6, b5, L6, VIB, 6, 6, g5, L2, a5, END
p_lb7   !by I3_LEAD2, L6, c6, L2, LEGATO, b5, L4, a5, SLIDE, 10, -12 & $ff, e5, END
p_lb8   !by I3_LEAD2, L6, gs5, L2, PORTA, 120, a5, L8, VIB, 8, 6, PORTA, 60, b5, END
; its second statement answers differently
p_lb2b  !by I3_LEAD2, L3, c6, c6, L2, b5, c6, L4, e6, L2, b5, END       ; the hook's rhythm
p_lb6b  !by I3_LEAD2, L3, d6, d6, L2, c6, d6, L4, g6, L2, d6, END       ; the hook itself, over the pedal
p_lb4b  !by I3_LEAD2, L2, b5, a5, gs5, e5, L8, VIB, 4, 6, b5, END
p_lb7b  !by I3_LEAD2, L4, c6, L2, d6, e6, L6, PORTA, 120, a6, L2, LEGATO, g6, END
p_lb8b  !by I3_LEAD2, L12, VIB, 6, 6, gs6, L2, SLIDE, 4, -20 & $ff, e6, ADSR, $f0, $00, I3_PAD, a3, END
; C theme, the flute, over F G Em Am Dm G C E
p_flute !by ARP, 0, I3_FLUTF, END
p_flutes !by ARP, 0, I3_FLUTS, END
p_lc1   !by L2, c5, c5, L4, d5, c5, f5, END       ; the flute's own figure: a note said twice, a
                                                ; step up and back, a leap; its fifth bar says it again in steps
p_lc2   !by L6, e5, L2, LEGATO, d5, L8, VIB, 8, 7, b4, END
p_lc3   !by L4, g4, b4, L6, e5, L2, d5, END
p_lc4   !by L12, VIB, 10, 7, c5, L2, b4, a4, END
p_lc5   !by L2, f5, f5, L4, e5, d5, a4, END
p_lc6   !by L4, b4, d5, L8, PORTA, 100, g5, END
p_lc7   !by L6, e5, L2, LEGATO, f5, L4, e5, c5, END
p_lc8   !by L12, VIB, 8, 7, b4, L4, gs4, END
; its second half the second time, the hook's rhythm on the flute
p_lc5b  !by L3, a5, a5, L2, g5, a5, L4, d6, L2, c6, END
p_lc6b  !by L6, d6, L2, LEGATO, c6, L8, VIB, 6, 7, b5, END
p_lc7b  !by L3, e5, e5, L2, d5, e5, L4, g5, L2, e5, END
p_lc8b  !by L14, VIB, 4, 7, gs5, L2, ADSR, $f0, $00, I3_LEADX, gs5, END
; the turn over F G E E, leaning on the b before the theme's a
p_lt1   !by L2, a4, c5, L4, f5, e5, c5, END
p_lt2   !by L4, d5, b4, g4, PORTA, 140, b4, END
p_lt3   !by L8, VIB, 6, 6, e5, L4, d5, b4, END
p_lt4   !by L6, gs4, L2, LEGATO, a4, L6, VIB, 0, 6, PORTA, 40, b4, L2, I3_LEAD, d5, END
; the break's counter-line: the second lead's saw, soft and slow, answers between the pads'
; changes
E2 = ADSR                                       ; each note's envelope: a slow swell, low
!macro echo_n .n {
        !by E2, $48, $2a, .n
}
p_le1   !by ARP, 0, I3_LEAD2, L8, RST, L4
        +echo_n e5
        +echo_n c5
        !by END
p_le2   !by L12
        +echo_n b4
        !by L4
        +echo_n a4
        !by END
p_le3   !by L8, RST, L4
        +echo_n f5
        +echo_n e5
        !by END
p_le4   !by L12
        +echo_n c5
        !by L4
        +echo_n a4
        !by END

; ---------------------------------------------------------------- order lists
ol_i1   +pat p_pad_am                           ; intro
        +pat p_tie_f
        +pat p_tie_c2
        +pat p_tie_g1
        +pat p_ch_am
        +pat p_ch_f2
        +pat p_ch_g1
        +pat p_ch_e2s
.i1     +bar 0, p_lead                          ; A: the hook open over the drums from its downbeat
        +pat p_la1
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la5
        +pat p_la6
        +pat p_la7
        +pat p_la8
        +bar 12, p_la1                          ; A', re-harmonised under the same theme
        +pat p_la2
        +pat p_la3
        +pat p_la4o
        +pat p_la5
        +pat p_la6
        +pat p_la7
        +pat p_la8o
        +bar 0, p_lb1                           ; B
        +pat p_lb2
        +pat p_lb3
        +pat p_lb4
        +pat p_lb5
        +pat p_lb6
        +pat p_lb7
        +pat p_lb8
        +pat p_lb1                              ; B'
        +pat p_lb2b
        +pat p_lb3
        +pat p_lb4b
        +pat p_lb5
        +pat p_lb6b
        +pat p_lb7b
        +pat p_lb8b
        +pat p_f_break                          ; break
        +pat p_pad_ams
        +pat p_tie_am1
        +pat p_tie_f
        +pat p_tie_f2
        +pat p_leadf                            ; the hook remembered, dark in the filter
        +pat p_la1                              ; as the sweep opens, over the bass alone
        +pat p_la2
        +pat p_la8
        +pat p_lbr8
        +pat p_flutes                           ; C: the flute and the bass alone at first
        +pat p_lc1
        +pat p_lc2
        +pat p_lc3
        +pat p_lc4
        +pat p_flute
        +pat p_lc5
        +pat p_lc6
        +pat p_lc7
        +pat p_lc8
        +bar 12, p_lc1                          ; C'
        +pat p_lc2
        +pat p_lc3
        +pat p_lc4
        +bar 0, p_lc5b
        +pat p_lc6b
        +pat p_lc7b
        +pat p_lc8b
        +pat p_leadx                            ; A'', the return's own lead, dry and open
        +bar 12, p_la1                          ; an octave up as in A', on the third harmony
        +pat p_la2
        +pat p_la3
        +pat p_la4o
        +bar 0, p_lx5                           ; and a second half of its own
        +pat p_lx6
        +pat p_lx7
        +pat p_lx8
        +pat p_lt1                              ; turn
        +pat p_lt2
        +pat p_lt3
        +pat p_lt4
        +loop ol_i1, .i1

ol_i2   +pat p_f_intro                          ; intro
        +pat p_bass_intro
.i2     +pat p_f_wah                            ; A: the wah bass under the open hook
        +cut $70
        +pat p_bass_a1
        +pat p_bass_a1b
        +cut $6c                                ; A'
        +pat p_bass_a2
        +pat p_f_band                           ; B
        +cut $90
        +pat p_bass_b1
        +pat p_f_low                            ; B'
        +cut $70
        +pat p_bass_b2
        +pat p_bass_break                       ; break
        +pat p_f_c                              ; C
        +pat p_bass_c1
        +pat p_f_c2
        +pat p_bass_c1b
        +cut $a8                                ; C'
        +pat p_bass_c2
        +pat p_f_wah                            ; A'': the wah bass again, the filter open
        +cut $98
        +pat p_bass_a3
        +pat p_f_turn                           ; turn
        +pat p_bass_turn
        +loop ol_i2, .i2

ol_i3   +pat p3_rest                            ; intro
        +pat p3_rest
        +pat p3_rest
        +pat p3_rest
        +pat p_kick_hats
        +pat p_kick_hats
        +pat p_kick_hats
        +pat p_fill_in
.i3     +pat p_beat                             ; A: the drums from its downbeat
        +pat p_beat_b
        +pat p_beat
        +pat p_fill_s
        +pat p_beat
        +pat p_beat
        +pat p_beat_b
        +pat p_fill_s
        +pat p_beat                             ; A'
        +pat p_beat_b
        +pat p_beat
        +pat p_fill_tom
        +pat p_beat
        +pat p_beat_b
        +pat p_beat
        +pat p_roll
        +pat p_ch_dm2                           ; B: the chords
        +pat p_ch_am
        +pat p_ch_dm2
        +pat p_ch_e1
        +pat p_ch_f
        +pat p_ch_g1
        +pat p_ch_am1
        +pat p_ch_e2
        +pat p_beat                             ; B'
        +pat p_beat_b
        +pat p_beat
        +pat p_fill_s
        +pat p_beat
        +pat p_beat_b
        +pat p_beat
        +pat p_fill_toms
        +pat p_le1                              ; break
        +pat p_le2
        +pat p_le3
        +pat p_le4
        +pat p3_rest
        +pat p3_rest
        +pat p3_rest
        +pat p_rolls
        +pat p3_rest                            ; C: no drums for four bars
        +pat p3_rest
        +pat p3_rest
        +pat p3_rest
        +pat p_half
        +pat p_half
        +pat p_half
        +pat p_half_fill
        +pat p_beat                             ; C'
        +pat p_beat_b
        +pat p_beat
        +pat p_beat_b
        +pat p_beat
        +pat p_beat_b
        +pat p_beat
        +pat p_fill_s
        +pat p_beat_b                           ; A'': the open hat in every bar
        +pat p_beat_b
        +pat p_beat_b
        +pat p_fill_tom
        +pat p_beat_b
        +pat p_beat_b
        +pat p_beat_b
        +pat p_fill_s
        +pat p_beat                             ; turn
        +pat p_beat_b
        +pat p_fill_s
        +pat p_roll
        +loop ol_i3, .i3
