; The four songs: instruments, wave table, patterns, order lists.
;   song 1  "Fanfare"   a short bright jingle in C
;   song 2  "Frost"     slow and ambient in D minor
;   song 3  the intro tune, A minor, intro / A / A / B / break / A a tone up
;   song 4  "Engine"    a drum and bass loop

!zone songs

; Row lengths
L1 = $60
L2 = $61
L3 = $62
L4 = $63
L6 = $65
L8 = $67
L12 = $6b
L16 = $6f

ABS = $80                       ; wave table: absolute note instead of an offset

; ---------------------------------------------------------------- instruments
I_LEAD   = $80
I_BASS   = $81
I_KICK   = $82
I_SNARE  = $83
I_HAT    = $84
I_OHAT   = $85
I_ARPMIN = $86
I_ARPMAJ = $87
I_LEAD2  = $88
I_PAD    = $89
I_BELL   = $8a
I_SUB    = $8b
I_ZAP    = $8c
I_POWER  = $8d

!macro ins .ad, .sr, .wave, .wt, .pw, .pws, .pwmin, .pwmax, .vdly, .vdep, .vper, .flags {
        !by .ad, .sr, .wave, .wt, .pw, .pws, .pwmin, .pwmax, .vdly, .vdep, .vper, .flags, 0, 0, 0, 0
}

;           AD   SR   wave  wave table      PW  sweep min max  vib: dly dep per  flags
ins     +ins $09, $a9, $41, wt_lead  - wt, $04, $28, $02, $0d,      12,  7,  4,  0
        +ins $09, $a5, $41, wt_bass  - wt, $03, $40, $02, $0a,       0,  0,  2,  F_HR | F_FILTER
        +ins $09, $00, $41, wt_kick  - wt, $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $0a, $00, $81, wt_snare - wt, $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $03, $00, $81, wt_hat   - wt, $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $07, $00, $81, wt_hat   - wt, $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $06, $00, $41, wt_min   - wt, $04, $30, $02, $08,       0,  0,  2,  F_HR
        +ins $06, $00, $41, wt_maj   - wt, $04, $30, $02, $08,       0,  0,  2,  F_HR
        +ins $0a, $a9, $41, wt_lead  - wt, $01, $10, $01, $05,       8,  7,  4,  0
        +ins $a8, $c9, $41, 0,             $08, $08, $04, $0b,      20,  8, 10,  F_FILTER
        +ins $09, $00, $11, 0,             $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $4a, $a8, $11, 0,             $08, $00, $00, $00,       0,  0,  2,  F_HR | F_FILTER
        +ins $0a, $00, $21, wt_zap   - wt, $08, $00, $00, $00,       0,  0,  2,  F_HR
        +ins $08, $00, $41, wt_power - wt, $06, $20, $03, $09,       0,  0,  2,  F_HR

; ---------------------------------------------------------------- wave table
; Pairs of (waveform, note offset or ABS + note); $ff jumps to the pair at the offset.
wt      !by 0, 0                                ; offset 0 means "no table"
wt_lead !by $41, 12
.lead   !by $41, 0
        !by $ff, .lead - wt
wt_bass !by $81, 24
.bass   !by $41, 0
        !by $ff, .bass - wt
wt_kick !by $81, ABS + d6
        !by $41, ABS + c4
        !by $41, ABS + g3
        !by $41, ABS + d3
        !by $41, ABS + a2
        !by $41, ABS + f2
.kick   !by $40, ABS + d2
        !by $ff, .kick - wt
wt_snare !by $81, ABS + c7
        !by $41, ABS + e4
        !by $41, ABS + c4
        !by $81, ABS + a6
        !by $81, ABS + g6
.snare  !by $81, ABS + f6
        !by $ff, .snare - wt
wt_hat
.hat    !by $81, ABS + a7
        !by $ff, .hat - wt
wt_min
.min    !by $41, 0
        !by $41, 3
        !by $41, 7
        !by $ff, .min - wt
wt_maj
.maj    !by $41, 0
        !by $41, 4
        !by $41, 7
        !by $ff, .maj - wt
wt_power
.power  !by $41, 0
        !by $41, 7
        !by $41, 12
        !by $ff, .power - wt
wt_zap  !by $21, ABS + c7
        !by $21, ABS + g6
        !by $21, ABS + d6
        !by $21, ABS + a5
        !by $21, ABS + e5
        !by $21, ABS + b4
        !by $21, ABS + fs4
        !by $21, ABS + cs4
.zap    !by $20, ABS + gs3
        !by $ff, .zap - wt

; ---------------------------------------------------------------- order list helpers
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

!macro song .speed, .res, .mode, .fmin, .fmax, .fsweep, .ol1, .ol2, .ol3 {
        !by .speed, .res, .mode, .fmin, .fmax, .fsweep, .speed - 2
        !wo .ol1, .ol2, .ol3
}

song_table
        !wo song_fanfare, song_frost, song_intro, song_engine

;             speed res  mode fmin fmax sweep
song_fanfare +song 5, $40, $1f, $58, $58, $00, ol_f1, ol_f2, ol_f3
song_frost   +song 10, $f0, $1f, $10, $50, $08, ol_a1, ol_a2, ol_a3
song_intro   +song 6, $c0, $1f, $18, $70, $20, ol_i1, ol_i2, ol_i3
song_engine  +song 6, $f0, $1f, $10, $60, $80, ol_e1, ol_e2, ol_e3

; ---------------------------------------------------------------- shared patterns
p_rest  !by L16, RST, END

; Bass, one bar on A, moved to each chord by transposing.
p_bass_intro
        !by I_BASS, L3, a1, a1, L2, a1, L3, a2, a1, L2, e2, END
p_bass_eighths
        !by I_BASS, L2, a1, a1, a2, a1, e2, a1, a2, e2, END
p_bass_drive
        !by I_BASS, L2, a1, L1, a1, a2, L2, a1, L1, e2, a1
        !by L2, a1, L1, a1, a2, e2, a2, e2, a1, END

; Drums and chords share the third voice; the drums' notes are fixed by the wave table.
p_beat  !by L2, I_KICK, c4, I_HAT, c4, I_SNARE, c4, I_HAT, c4
        !by I_KICK, c4, I_HAT, c4, I_SNARE, c4, I_HAT, L1, c4, c4, END
p_fill  !by L2, I_KICK, c4, I_HAT, c4, I_SNARE, c4, I_HAT, c4
        !by L1, I_SNARE, c4, c4, I_KICK, c4, I_SNARE, c4, c4, c4, c4, c4, END
p_roll  !by L2, I_SNARE, c4, c4, c4, c4, L1, c4, c4, c4, c4, c4, c4, c4, c4, END

!macro drum_arp .arp {
        !by L1, I_KICK, c4, .arp, a3, I_HAT, c4, .arp, a4, I_SNARE, c4, .arp, a3, I_HAT, c4, .arp, a4
        !by I_KICK, c4, .arp, a3, I_HAT, c4, I_KICK, c4, I_SNARE, c4, .arp, a4, I_HAT, c4, .arp, a3, END
}
!macro fill_arp .arp {
        !by L1, I_KICK, c4, .arp, a3, I_HAT, c4, .arp, a4, I_SNARE, c4, .arp, a3, I_HAT, c4, .arp, a4
        !by I_SNARE, c4, c4, .arp, a3, I_SNARE, c4, c4, c4, c4, c4, END
}
!macro arp_only .arp {
        !by L2, .arp, a3, a3, a4, a3, a3, a4, a3, a4, END
}
!macro kick_arp .arp {
        !by L1, I_KICK, c4, .arp, a3, a4, a3, I_KICK, c4, .arp, a4, a3, a4
        !by I_KICK, c4, .arp, a3, a4, a3, I_KICK, c4, .arp, a4, a3, a4, END
}
p_da_min +drum_arp I_ARPMIN
p_da_maj +drum_arp I_ARPMAJ
p_fa_maj +fill_arp I_ARPMAJ
p_ao_min +arp_only I_ARPMIN
p_ao_maj +arp_only I_ARPMAJ
p_ka_min +kick_arp I_ARPMIN
p_ka_maj +kick_arp I_ARPMAJ

; ---------------------------------------------------------------- song 3: the intro tune
; A theme over Am F C G Am F G E
p_la1   !by I_LEAD, L3, a4, c5, L2, e5, d5, c5, d5, e5, END
p_la2   !by I_LEAD, L3, f5, e5, L2, c5, L6, a4, L2, c5, END
p_la3   !by I_LEAD, L3, g5, e5, L2, c5, e5, g5, c6, b5, END
p_la4   !by I_LEAD, L6, b5, L2, a5, L4, g5, d5, END
p_la6   !by I_LEAD, L3, f5, e5, L2, c5, L4, a5, L2, g5, f5, END
p_la7   !by I_LEAD, L3, g5, d5, L2, b4, d5, g5, a5, b5, END
p_la8   !by I_LEAD, L8, gs5, L4, e5, L2, b4, gs4, END
; B theme over Dm Am Dm E F G Am E
p_lb1   !by I_LEAD2, L6, d6, L2, c6, L4, a5, f5, END
p_lb2   !by I_LEAD2, L6, e5, L2, a5, L4, c6, e6, END
p_lb3   !by I_LEAD2, L6, f6, L2, e6, L4, d6, a5, END
p_lb4   !by I_LEAD2, L6, b5, L2, gs5, L4, e5, gs5, END
p_lb5   !by I_LEAD2, L4, a5, c6, L6, f6, L2, e6, END
p_lb6   !by I_LEAD2, L4, d6, b5, L6, g5, L2, a5, END
p_lb7   !by I_LEAD2, L6, c6, L2, b5, L4, a5, e5, END
p_lb8   !by I_LEAD2, L6, gs5, L2, a5, L8, b5, END

ol_i1   +bar 0, p_rest
        +pat p_rest
        +pat p_rest
        +pat p_rest
.i1     +bar 0, p_la1                           ; A
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +pat p_la8
        +bar 12, p_la1                          ; A, an octave up
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +pat p_la8
        +bar 0, p_lb1                           ; B
        +pat p_lb2
        +pat p_lb3
        +pat p_lb4
        +pat p_lb5
        +pat p_lb6
        +pat p_lb7
        +pat p_lb8
        +pat p_rest                             ; break
        +pat p_rest
        +pat p_rest
        +pat p_rest
        +bar 2, p_la1                           ; A, a tone up
        +pat p_la2
        +pat p_la3
        +pat p_la4
        +pat p_la1
        +pat p_la6
        +pat p_la7
        +bar 0, p_la8                           ; back on E for the way home
        +loop ol_i1, .i1

ol_i2   +bar 0, p_bass_intro
        +bar -4, p_bass_intro
        +bar 3, p_bass_intro
        +bar -2, p_bass_intro
.i2     +cut $18
        +bar 0, p_bass_eighths
        +bar -4, p_bass_eighths
        +bar 3, p_bass_eighths
        +bar -2, p_bass_eighths
        +bar 0, p_bass_eighths
        +bar -4, p_bass_eighths
        +bar -2, p_bass_eighths
        +bar -5, p_bass_eighths
        +bar 0, p_bass_drive
        +bar -4, p_bass_drive
        +bar 3, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -4, p_bass_drive
        +bar -2, p_bass_drive
        +bar -5, p_bass_drive
        +bar 5, p_bass_drive
        +bar 0, p_bass_drive
        +bar 5, p_bass_drive
        +bar -5, p_bass_drive
        +bar -4, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -5, p_bass_drive
        +bar 0, p_bass_intro
        +bar 0, p_bass_intro
        +bar -4, p_bass_intro
        +bar -2, p_bass_intro
        +bar 2, p_bass_drive
        +bar -2, p_bass_drive
        +bar 5, p_bass_drive
        +bar 0, p_bass_drive
        +bar 2, p_bass_drive
        +bar -2, p_bass_drive
        +bar 0, p_bass_drive
        +bar -5, p_bass_drive
        +loop ol_i2, .i2

ol_i3   +bar 0, p_ao_min
        +bar -4, p_ao_maj
        +bar 3, p_ao_maj
        +bar -2, p_ao_maj
.i3     +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_fill
        +bar 0, p_da_min
        +bar -4, p_da_maj
        +bar 3, p_da_maj
        +bar -2, p_da_maj
        +bar 0, p_da_min
        +bar -4, p_da_maj
        +bar -2, p_da_maj
        +bar -5, p_fa_maj
        +bar 5, p_da_min
        +bar 0, p_da_min
        +bar 5, p_da_min
        +bar -5, p_da_maj
        +bar -4, p_da_maj
        +bar -2, p_da_maj
        +bar 0, p_da_min
        +bar -5, p_fa_maj
        +bar 0, p_ka_min
        +bar 0, p_ka_min
        +bar -4, p_ka_maj
        +pat p_roll
        +bar 2, p_da_min
        +bar -2, p_da_maj
        +bar 5, p_da_maj
        +bar 0, p_da_maj
        +bar 2, p_da_min
        +bar -2, p_da_maj
        +bar 0, p_da_maj
        +bar -5, p_fa_maj
        +loop ol_i3, .i3

; ---------------------------------------------------------------- song 1: fanfare, quick and in C
p_j1    !by I_LEAD, L2, c5, e5, g5, c6, b5, g5, L4, e5, END
p_j2    !by I_LEAD, L2, a5, g5, e5, c5, L4, a4, c5, END
p_j3    !by I_LEAD, L2, f5, a5, c6, a5, f5, a5, L4, c6, END
p_j4    !by I_LEAD, L4, b5, L2, a5, b5, L8, g5, END
p_pw_maj +arp_only I_POWER

ol_f1   +bar 0, p_j1
.f1     +pat p_j2
        +pat p_j3
        +pat p_j4
        +pat p_j1
        +loop ol_f1, .f1
ol_f2   +bar 3, p_bass_eighths
.f2     +bar 0, p_bass_eighths
        +bar -4, p_bass_eighths
        +bar -2, p_bass_eighths
        +bar 3, p_bass_eighths
        +loop ol_f2, .f2
ol_f3   +bar 3, p_da_maj
.f3     +bar 0, p_da_min
        +bar -4, p_pw_maj
        +bar -2, p_fa_maj
        +bar 3, p_da_maj
        +loop ol_f3, .f3

; ---------------------------------------------------------------- song 2: frost, slow D minor
p_pad1  !by I_PAD, L8, a4, f4, END
p_pad2  !by I_PAD, L12, d5, L4, c5, END
p_pad3  !by I_PAD, L8, as4, d5, END
p_pad4  !by I_PAD, L16, cs5, END
p_pad5  !by I_PAD, L4, d5, e5, f5, a5, END
p_pad6  !by I_PAD, L8, f5, L4, d5, as4, END
p_pad7  !by I_PAD, L12, e5, L4, g5, END
p_pad8  !by I_PAD, L8, e5, cs5, END
p_bell_min !by I_BELL, L2, d4, f4, a4, d5, f5, d5, a4, f4, END
p_bell_maj !by I_BELL, L2, d4, fs4, a4, d5, fs5, d5, a4, fs4, END
p_sub   !by I_SUB, L8, d2, a1, END

ol_a1   +bar 0, p_pad1
.a1     +pat p_pad2
        +pat p_pad3
        +pat p_pad4
        +pat p_pad5
        +pat p_pad6
        +pat p_pad7
        +pat p_pad8
        +pat p_pad1
        +loop ol_a1, .a1
ol_a2   +bar 0, p_sub
.a2     +cut $10
        +bar -4, p_sub
        +bar -7, p_sub
        +bar 7, p_sub
        +bar 0, p_sub
        +bar -4, p_sub
        +bar -2, p_sub
        +bar 7, p_sub
        +bar 0, p_sub
        +loop ol_a2, .a2
ol_a3   +bar 0, p_bell_min
.a3     +bar -4, p_bell_maj
        +bar -7, p_bell_min
        +bar -5, p_bell_maj
        +bar 0, p_bell_min
        +bar -4, p_bell_maj
        +bar -2, p_bell_maj
        +bar -5, p_bell_maj
        +bar 0, p_bell_min
        +loop ol_a3, .a3

; ---------------------------------------------------------------- song 4: engine, drums and a filtered bass
p_zap1  !by L4, I_ZAP, c4, L12, RST, END
p_zap2  !by L2, I_ZAP, c4, c4, L4, RST, L2, I_OHAT, c4, L6, RST, END

ol_e1   +pat p_zap1
        +pat p_rest
        +pat p_zap1
        +pat p_zap2
        +loop ol_e1, ol_e1
ol_e2   +cut $10
        +bar 7, p_bass_drive
        +pat p_bass_drive
        +pat p_bass_drive
        +bar 5, p_bass_drive
        +loop ol_e2, ol_e2
ol_e3   +pat p_beat
        +pat p_beat
        +pat p_beat
        +pat p_fill
        +loop ol_e3, ol_e3
