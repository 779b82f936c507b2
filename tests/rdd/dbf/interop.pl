#!/usr/bin/perl
# Reads a DBF table with Perl's XBase module and prints every record in the dump form of
# interop.py (one line per record: '*' or ' ', fields separated by '|').
#   interop.pl FILE
use strict;
use warnings;
use XBase;

my $t = XBase->new($ARGV[0]) or die XBase->errstr;
my @types = $t->field_types;
my @decimals = $t->field_decimals;
binmode STDOUT;
for my $i (0 .. $t->last_record) {
    my ($deleted, @values) = $t->get_record($i);
    my @cells;
    for my $k (0 .. $#types) {
        my ($type, $v) = ($types[$k], $values[$k]);
        if ($type eq 'C' or $type eq 'M') {
            $v = '' unless defined $v;
            $v =~ s/ +$//;
            $v =~ s/\r/\\r/g;
            $v =~ s/\n/\\n/g;
            push @cells, $v;
        } elsif ($type eq 'N') {
            push @cells, sprintf('%.*f', $decimals[$k], $v || 0);
        } elsif ($type eq 'D') {
            push @cells, defined $v ? $v : '';
        } elsif ($type eq 'L') {
            push @cells, $v ? 'T' : 'F';
        }
    }
    print(($deleted ? '*' : ' '), join('|', @cells), "\n");
}
$t->close;
