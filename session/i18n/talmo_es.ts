<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>Balanca</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Problemas com a balança! Verifique ou tente novamente!</source>
        <translation>¡Problemas con la báscula! ¡Verifique o inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.<byte value="xd"/>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El Puerto de Comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1:%2&quot; não existe ou está indisponível.</source>
        <translation>El Puerto de Comunicación configurado &quot;%1:%2&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Báscula no encontrada! ¡Verifique que la Báscula esté encendida y conectada a la Estación de Trabajo!</translation>
    </message>
</context>
<context>
    <name>BlocoGta</name>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>UF Emissão</source>
        <translation>Estado de emisión</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Finalidad</translation>
    </message>
    <message>
        <source>Código Origem (Exploração)</source>
        <translation>Código origen (explotación)</translation>
    </message>
    <message>
        <source>Código Destino (Estabelecimento)</source>
        <translation>Código destino (establecimiento)</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha de emisión</translation>
    </message>
    <message>
        <source>Válida até</source>
        <translation>Válida hasta</translation>
    </message>
    <message>
        <source>GTA eletrônica</source>
        <translation>GTA electrónica</translation>
    </message>
    <message>
        <source>Cabeças por sexo e idade (meses)</source>
        <translation>Cabezas por sexo y edad (meses)</translation>
    </message>
    <message>
        <source>0 a 12</source>
        <translation>0 a 12</translation>
    </message>
    <message>
        <source>13 a 24</source>
        <translation>13 a 24</translation>
    </message>
    <message>
        <source>25 a 36</source>
        <translation>25 a 36</translation>
    </message>
    <message>
        <source>acima de 36</source>
        <translation>más de 36</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
</context>
<context>
    <name>ChecklistGta</name>
    <message>
        <source>GTA sem número</source>
        <translation>GTA sin número</translation>
    </message>
    <message>
        <source>GTA %1</source>
        <translation>GTA %1</translation>
    </message>
    <message>
        <source>GTA %1-%2</source>
        <translation>GTA %1-%2</translation>
    </message>
    <message>
        <source>%1 sem espécie.</source>
        <translation>%1 sin especie.</translation>
    </message>
    <message>
        <source>As GTAs indicam mais de uma espécie: %1.</source>
        <translation>Las GTA indican más de una especie: %1.</translation>
    </message>
    <message>
        <source>A espécie %1 não tem código de GTA.</source>
        <translation>La especie %1 no tiene código de GTA.</translation>
    </message>
    <message>
        <source>Recebida a espécie %1 (%2); a GTA indica %3.</source>
        <translation>Recibida la especie %1 (%2); la GTA indica %3.</translation>
    </message>
    <message>
        <source>Nenhum animal recebido.</source>
        <translation>Ningún animal recibido.</translation>
    </message>
    <message>
        <source>Espécie %1.</source>
        <translation>Especie %1.</translation>
    </message>
    <message>
        <source>%1 sem finalidade.</source>
        <translation>%1 sin finalidad.</translation>
    </message>
    <message>
        <source>%1: finalidade %2, não abate.</source>
        <translation>%1: finalidad %2, no faena.</translation>
    </message>
    <message>
        <source>Finalidade abate.</source>
        <translation>Finalidad faena.</translation>
    </message>
    <message>
        <source>O código do estabelecimento da empresa não está configurado.</source>
        <translation>El código del establecimiento de la empresa no está configurado.</translation>
    </message>
    <message>
        <source>%1 sem destino.</source>
        <translation>%1 sin destino.</translation>
    </message>
    <message>
        <source>%1: destino %2, o estabelecimento é %3.</source>
        <translation>%1: destino %2, el establecimiento es %3.</translation>
    </message>
    <message>
        <source>Destino %1.</source>
        <translation>Destino %1.</translation>
    </message>
    <message>
        <source>Chegada não informada.</source>
        <translation>Llegada no informada.</translation>
    </message>
    <message>
        <source>Nenhum recebimento.</source>
        <translation>Ninguna recepción.</translation>
    </message>
    <message>
        <source>%1 sem validade.</source>
        <translation>%1 sin validez.</translation>
    </message>
    <message>
        <source>%1 emitida em %2, depois da chegada (%3).</source>
        <translation>%1 emitida el %2, después de la llegada (%3).</translation>
    </message>
    <message>
        <source>%1 válida até %2, antes da chegada (%3).</source>
        <translation>%1 válida hasta %2, antes de la llegada (%3).</translation>
    </message>
    <message>
        <source>Válida na chegada.</source>
        <translation>Válida a la llegada.</translation>
    </message>
    <message>
        <source>%1 sem origem.</source>
        <translation>%1 sin origen.</translation>
    </message>
    <message>
        <source>Recebimento sem propriedade rural.</source>
        <translation>Recepción sin propiedad rural.</translation>
    </message>
    <message>
        <source>A propriedade %1 não tem código de exploração; a GTA indica %2.</source>
        <translation>La propiedad %1 no tiene código de explotación; la GTA indica %2.</translation>
    </message>
    <message>
        <source>Origem %1; a exploração da propriedade %2 é %3.</source>
        <translation>Origen %1; la explotación de la propiedad %2 es %3.</translation>
    </message>
    <message>
        <source>Origem confere com a propriedade.</source>
        <translation>El origen coincide con la propiedad.</translation>
    </message>
    <message>
        <source>%1 machos recebidos, %2 na GTA</source>
        <translation>%1 machos recibidos, %2 en la GTA</translation>
    </message>
    <message>
        <source>%1 fêmeas recebidas, %2 na GTA</source>
        <translation>%1 hembras recibidas, %2 en la GTA</translation>
    </message>
    <message>
        <source>%1 machos e %2 fêmeas cobertos pela GTA.</source>
        <translation>%1 machos y %2 hembras cubiertos por la GTA.</translation>
    </message>
    <message>
        <source>GTA eletrônica ou confirmada.</source>
        <translation>GTA electrónica o confirmada.</translation>
    </message>
    <message>
        <source>%1: autenticidade a confirmar.</source>
        <translation>%1: autenticidad a confirmar.</translation>
    </message>
    <message>
        <source>Recebimento sem GTA.</source>
        <translation>Recepción sin GTA.</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Finalidad</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Cabeças por sexo</source>
        <translation>Cabezas por sexo</translation>
    </message>
    <message>
        <source>Autenticidade</source>
        <translation>Autenticidad</translation>
    </message>
    <message>
        <source>confere</source>
        <translation>coincide</translation>
    </message>
    <message>
        <source>não confere</source>
        <translation>no coincide</translation>
    </message>
    <message>
        <source>a confirmar</source>
        <translation>a confirmar</translation>
    </message>
    <message>
        <source>Recebimento %1</source>
        <translation>Recepción %1</translation>
    </message>
    <message>
        <source>Ordem %1</source>
        <translation>Orden %1</translation>
    </message>
</context>
<context>
    <name>CodigoTicket</name>
    <message>
        <source>Verificação: %1</source>
        <translation>Verificación: %1</translation>
    </message>
</context>
<context>
    <name>EvidenciaPesagem</name>
    <message>
        <source>O peso digitado não foi autorizado: digite-o de novo e informe o motivo e a autorização.</source>
        <translation>El peso digitado no fue autorizado: digítelo de nuevo e informe el motivo y la autorización.</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>O texto para %1 tem %2 caracteres; o campo aceita até %3.</source>
        <translation>El texto para %1 tiene %2 caracteres; el campo acepta hasta %3.</translation>
    </message>
    <message>
        <source>O valor %1 não cabe em %2 (%3 %4).</source>
        <translation>El valor %1 no cabe en %2 (%3 %4).</translation>
    </message>
    <message>
        <source>máximo</source>
        <translation>máximo</translation>
    </message>
    <message>
        <source>mínimo</source>
        <translation>mínimo</translation>
    </message>
</context>
<context>
    <name>ItensRecebimento</name>
    <message>
        <source>A espécie informada no recebimento não foi negociada na Ordem de Compra.</source>
        <translation>La especie informada en la recepción no fue negociada en la Orden de Compra.</translation>
    </message>
    <message>
        <source>Ordem de Compra: </source>
        <translation>Orden de Compra: </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja efetuado!</source>
        <translation>¡Será necesario incluir esta especie en la Orden de Compra para que la Recepción sea efectuada!</translation>
    </message>
    <message>
        <source>Deseja continuar ?</source>
        <translation>¿Desea continuar ?</translation>
    </message>
</context>
<context>
    <name>LeituraBalanca</name>
    <message>
        <source>Sem leitura estável: o peso capturado é 0</source>
        <translation>Sin lectura estable: el peso capturado es 0</translation>
    </message>
    <message>
        <source>Balança conectada: lendo</source>
        <translation>Báscula conectada: leyendo</translation>
    </message>
    <message>
        <source>Balança conectada: sem leituras recentes</source>
        <translation>Báscula conectada: sin lecturas recientes</translation>
    </message>
    <message>
        <source>Balança desconectada: tentando reconectar</source>
        <translation>Báscula desconectada: intentando reconectar</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Báscula desconectada</translation>
    </message>
</context>
<context>
    <name>LeiturasPesagem</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
</context>
<context>
    <name>Mensagens</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>OrdemRecebimento</name>
    <message>
        <source>O acerto desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>La liquidación de esta orden de compra fue cerrada en otra estación. La pantalla se actualizará.</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>La recepción de esta orden de compra fue cerrada en otra estación. La pantalla se actualizará.</translation>
    </message>
    <message>
        <source>O lote de abate desta ordem de compra foi fechado em outra estação. A tela será atualizada.</source>
        <translation>El lote de sacrificio de esta orden de compra fue cerrado en otra estación. La pantalla se actualizará.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Distância &quot;KM&quot; não informada no Cadastro de Propriedade Rural! Por favor, verifique.</source>
        <translation>¡Atención! Distancia &quot;KM&quot; no informada en el Registro de Propiedad Rural! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>A Propriedade Rural não é do Pecuarista Informado!</source>
        <translation>¡La Propiedad Rural no es del Ganadero Informado!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Transportista se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!</source>
        <translation>¡Se marcó el Indicador de Proveedor diferente de la OC! ¡El Ganadero no puede ser el mismo informado en la OC!</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>¡Atención! ¡Propiedad Rural Bloqueada!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Motivo: </translation>
    </message>
    <message>
        <source>Operação não permitida! A propriedade rural informada é diferente do cadastro da ordem de compra!</source>
        <translation>¡Operación no permitida! ¡La propiedad rural informada es diferente del registro de la orden de compra!</translation>
    </message>
    <message>
        <source>Operação não permitida! O pecuarista informado é diferente do cadastro da ordem de compra!</source>
        <translation>¡Operación no permitida! ¡El ganadero informado es diferente del registro de la orden de compra!</translation>
    </message>
    <message>
        <source>Atenção! Placa ou UF Placa do Veículo não informados</source>
        <translation>¡Atención! Matrícula o UF Matrícula del Vehículo no informadas</translation>
    </message>
    <message>
        <source>Atenção! Veículo não Localizado com a Placa Informada: </source>
        <translation>¡Atención! Vehículo no Localizado con la Matrícula Informada: </translation>
    </message>
    <message>
        <source>Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: </source>
        <translation>¡Atención! Vehículo no Posee Sello Recepción Informado! Verifique el Vehículo: </translation>
    </message>
    <message>
        <source>Atenção! Motorista não Informado!</source>
        <translation>¡Atención! ¡Conductor no Informado!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>¡Atención! Vehículo se encuentra Inactivo en el sistema. ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Emissão Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Emisión Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Embarque Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Llegada Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: </source>
        <translation>¡Atención! Operación no Permitida, esta nota de productor está referenciada en una nota de suministros. Nota Entrada: </translation>
    </message>
    <message>
        <source> | Série: </source>
        <translation> | Serie: </translation>
    </message>
    <message>
        <source> | Empresa: </source>
        <translation> | Empresa: </translation>
    </message>
    <message>
        <source> | Data Entrada: </source>
        <translation> | Fecha Entrada: </translation>
    </message>
    <message>
        <source>. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>. Para continuar con la operación, borre el vínculo mediante el programa de Notas de Entrada. </translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>¡Atención! No es posible reabrir la Recepción porque la misma fue originada desde la API de Integración.</translation>
    </message>
</context>
<context>
    <name>PainelGta</name>
    <message>
        <source>Conferência da GTA</source>
        <translation>Verificación de la GTA</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Confirma a origem e a autenticidade da GTA em papel da linha escolhida</source>
        <translation>Confirma el origen y la autenticidad de la GTA en papel de la línea elegida</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>o código de exploração %1 para a propriedade %2</source>
        <translation>el código de explotación %1 para la propiedad %2</translation>
    </message>
    <message numerus="yes">
        <source>a autenticidade de %n GTA(s) em papel</source>
        <translation>
            <numerusform>la autenticidad de %n GTA en papel</numerusform>
            <numerusform>la autenticidad de %n GTA en papel</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirma %1?</source>
        <translation>¿Confirma %1?</translation>
    </message>
    <message>
        <source> e </source>
        <translation> y </translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation>No se puede obtener la fila</translation>
    </message>
</context>
<context>
    <name>RetornoZero</name>
    <message>
        <source>A balança não voltou a zero desde a última pesagem. Retire o veículo e aguarde o peso estável em zero antes de pesar o próximo.</source>
        <translation>La báscula no volvió a cero desde el último pesaje. Retire el vehículo y espere el peso estable en cero antes de pesar el próximo.</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Chave de Acesso deve possuir 44 dígitos</source>
        <translation>La Clave de Acceso debe tener 44 dígitos</translation>
    </message>
    <message>
        <source>Chave de Acesso Inválida!</source>
        <translation>¡Clave de Acceso Inválida!</translation>
    </message>
    <message>
        <source>   Estado inválido</source>
        <translation>   Estado inválido</translation>
    </message>
    <message>
        <source>   Mês Inválido</source>
        <translation>   Mes inválido</translation>
    </message>
    <message>
        <source>   Ano Inválido</source>
        <translation>   Año inválido</translation>
    </message>
    <message>
        <source>   CNPJ/CPF inválido</source>
        <translation>   CNPJ/CPF inválido</translation>
    </message>
    <message>
        <source>   Modelo inválido</source>
        <translation>   Modelo inválido</translation>
    </message>
    <message>
        <source>   Série inválida</source>
        <translation>   Serie inválida</translation>
    </message>
    <message>
        <source>   Número inválido</source>
        <translation>   Número inválido</translation>
    </message>
    <message>
        <source>Divergencia entre Chave de Acesso e Informação Digitada na Nota: </source>
        <translation>Divergencia entre la Clave de Acceso y la Información Digitada en la Nota: </translation>
    </message>
    <message>
        <source>Por Favor Corrija a Informação e Tente Novamente!</source>
        <translation>¡Por Favor Corrija la Información e Intente Nuevamente!</translation>
    </message>
    <message>
        <source>Recurso (%1) não lozalizado no Console de Integração. Por favor verifique.</source>
        <translation>Recurso (%1) no encontrado en la Consola de Integración. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>TConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del Puerto Serie</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits por segundo</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
</context>
<context>
    <name>TDBControl</name>
    <message>
        <source>O valor informado para %1 é maior que o permitido (máximo %2).</source>
        <translation>El valor informado para %1 es mayor que el permitido (máximo %2).</translation>
    </message>
    <message>
        <source>O valor informado para %1 é menor que o permitido (mínimo %2).</source>
        <translation>El valor informado para %1 es menor que el permitido (mínimo %2).</translation>
    </message>
    <message>
        <source>O texto informado para %1 é maior que o permitido (máximo %2 caracteres).</source>
        <translation>El texto informado para %1 es más largo que el permitido (máximo %2 caracteres).</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é um número válido.</source>
        <translation>El valor informado para %1 no es un número válido.</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é um número inteiro válido.</source>
        <translation>El valor informado para %1 no es un número entero válido.</translation>
    </message>
    <message>
        <source>O valor informado para %1 não é uma data válida.</source>
        <translation>El valor informado para %1 no es una fecha válida.</translation>
    </message>
    <message>
        <source>O texto informado para %1 contém caracteres de controle, que não podem ser gravados.</source>
        <translation>El texto informado para %1 contiene caracteres de control, que no se pueden grabar.</translation>
    </message>
</context>
<context>
    <name>TDireitos</name>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>Usuario sin permiso para incluir registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>Usuario sin permiso para modificar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para borrar registros.</translation>
    </message>
</context>
<context>
    <name>TErroSingleForm</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_AbaPesagemRecebimento</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Peso Bruto</translation>
    </message>
    <message>
        <source>Data Peso Bruto</source>
        <translation>Fecha Peso Bruto</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tara</translation>
    </message>
    <message>
        <source>Data Tara</source>
        <translation>Fecha Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Pesador</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Pesaje</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Imprimir Ticket del Pesaje</translation>
    </message>
    <message>
        <source>Ticket</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>¡Atención! Báscula no parametrizada, ¡verifique las Parametrizaciones de la Estación en Parámetros de la Producción!</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>¡Rellene la fecha del Peso Bruto!</translation>
    </message>
    <message>
        <source>Preencha a data do Tara!</source>
        <translation>¡Rellene la fecha de la Tara!</translation>
    </message>
</context>
<context>
    <name>TF_ConferenciaEvidencia</name>
    <message>
        <source>Leitura</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Pesagem:</source>
        <translation>Pesaje:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Peso:</source>
        <translation>Peso:</translation>
    </message>
    <message>
        <source>Origem:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Data e hora:</source>
        <translation>Fecha y hora:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Estação:</source>
        <translation>Estación:</translation>
    </message>
    <message>
        <source>Motivo da digitação:</source>
        <translation>Motivo de la digitación:</translation>
    </message>
    <message>
        <source>Autorizado por:</source>
        <translation>Autorizado por:</translation>
    </message>
    <message>
        <source>Código do ticket:</source>
        <translation>Código del ticket:</translation>
    </message>
    <message>
        <source>Texto da balança:</source>
        <translation>Texto de la balanza:</translation>
    </message>
    <message>
        <source>Leituras da pesagem</source>
        <translation>Lecturas del pesaje</translation>
    </message>
    <message>
        <source>Cadeia de evidências</source>
        <translation>Cadena de evidencias</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Evidência da Pesagem</source>
        <translation>Evidencia del Pesaje</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Código do ticket</source>
        <translation>Código del ticket</translation>
    </message>
    <message>
        <source>Peso bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Pesagem de animais</source>
        <translation>Pesaje de animales</translation>
    </message>
    <message>
        <source>Pesagem alterada</source>
        <translation>Pesaje modificado</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Reversión</translation>
    </message>
    <message>
        <source>Balança (leitura estável)</source>
        <translation>Balanza (lectura estable)</translation>
    </message>
    <message>
        <source>Arquivo da balança</source>
        <translation>Archivo de la balanza</translation>
    </message>
    <message>
        <source>Pesagem geral</source>
        <translation>Pesaje general</translation>
    </message>
    <message>
        <source>Digitado</source>
        <translation>Digitado</translation>
    </message>
    <message>
        <source>Sem leitura da balança</source>
        <translation>Sin lectura de la balanza</translation>
    </message>
    <message>
        <source>Tara armazenada do veículo</source>
        <translation>Tara almacenada del vehículo</translation>
    </message>
    <message>
        <source>(sem código)</source>
        <translation>(sin código)</translation>
    </message>
    <message>
        <source>A leitura %1 não existe mais (removida?): o registro NÃO se mantém.</source>
        <translation>La lectura %1 ya no existe (¿eliminada?): el registro NO se mantiene.</translation>
    </message>
    <message>
        <source>Pesagem de caminhão %1</source>
        <translation>Pesaje de camión %1</translation>
    </message>
    <message>
        <source>Pesagem de animais %1</source>
        <translation>Pesaje de animales %1</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>Esta leitura não tem código: nenhuma cadeia a garante (gravada sem o registro encadeado e não selada).</source>
        <translation>Esta lectura no tiene código: ninguna cadena la garantiza (grabada sin el registro encadenado y no sellada).</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2: não iniciada para esta leitura.</source>
        <translation>Cadena de la estación %1 del %2: no iniciada para esta lectura.</translation>
    </message>
    <message>
        <source>A cadeia não pôde ser conferida: %1</source>
        <translation>No se pudo verificar la cadena: %1</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2: não conferida.</source>
        <translation>Cadena de la estación %1 del %2: no verificada.</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>Cadeia da estação %1 de %2 (%3 linhas): %4</source>
        <translation>Cadena de la estación %1 del %2 (%3 líneas): %4</translation>
    </message>
    <message>
        <source>se mantém</source>
        <translation>se mantiene</translation>
    </message>
    <message>
        <source>NÃO se mantém</source>
        <translation>NO se mantiene</translation>
    </message>
    <message>
        <source>O registro se mantém: ninguém sem a chave da planta o alterou desde que foi gravado.</source>
        <translation>El registro se mantiene: nadie sin la clave de la planta lo modificó desde que fue grabado.</translation>
    </message>
    <message>
        <source>O registro NÃO se mantém: foi alterado, inserido ou removido sem a chave da planta (veja as falhas abaixo).</source>
        <translation>El registro NO se mantiene: fue modificado, insertado o eliminado sin la clave de la planta (vea las fallas abajo).</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_DescansoCurrais</name>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Descanso dos Currais</source>
        <translation>Descanso de los Corrales</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Curral</source>
        <translation>Corral</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Descansado</source>
        <translation>Descansado</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Falta</source>
        <translation>Falta</translation>
    </message>
    <message>
        <source>Liberado em</source>
        <translation>Liberado en</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Em descanso</source>
        <translation>En descanso</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Liberado</translation>
    </message>
    <message>
        <source>Acima do máximo</source>
        <translation>Por encima del máximo</translation>
    </message>
    <message>
        <source>Sem chegada</source>
        <translation>Sin llegada</translation>
    </message>
    <message>
        <source>%1 h (viagem curta)</source>
        <translation>%1 h (viaje corto)</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Descanso mínimo: %1 h; máximo: %2. Atualizado em %3.</source>
        <translation>Descanso mínimo: %1 h; máximo: %2. Actualizado a las %3.</translation>
    </message>
    <message>
        <source>sem máximo</source>
        <translation>sin máximo</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un registro nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Consulta</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>¡Fecha Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_IntegracoesRecebimento</name>
    <message>
        <source>Integrações</source>
        <translation>Integraciones</translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integración</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Linha de produção não encontrada.</source>
        <translation>Línea de producción no encontrada.</translation>
    </message>
    <message>
        <source>Linha %1: não utiliza a API de integração.</source>
        <translation>Línea %1: no utiliza la API de integración.</translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo offline (contingência).</source>
        <translation>Línea %1: API de integración en modo offline (contingencia).</translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo online.</source>
        <translation>Línea %1: API de integración en modo online.</translation>
    </message>
    <message>
        <source>Nenhum período de contingência aberto.</source>
        <translation>Ningún período de contingencia abierto.</translation>
    </message>
    <message>
        <source>Período de contingência aberto: %1, com %2 operação(ões) aguardando envio.</source>
        <translation>Período de contingencia abierto: %1, con %2 operación(es) esperando envío.</translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source> TALMO - Sistemas Corporativos</source>
        <translation> TALMO - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_LoginOrdemCompra</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Introduzca el nombre y la Contraseña del Usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden !</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message numerus="yes">
        <source>Muitas tentativas sem sucesso. Aguarde %n segundo(s) e tente de novo.</source>
        <translation>
            <numerusform>Demasiados intentos fallidos. Espere %n segundo y vuelva a intentarlo.</numerusform>
            <numerusform>Demasiados intentos fallidos. Espere %n segundos y vuelva a intentarlo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TF_MotivoViagem</name>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>Informe o motivo do tempo de viagem acima de %1 horas!</source>
        <translation>¡Informe el motivo del tiempo de viaje superior a %1 horas!</translation>
    </message>
    <message>
        <source>Distância da propriedade</source>
        <translation>Distancia de la propiedad</translation>
    </message>
    <message>
        <source>Condições da estrada</source>
        <translation>Condiciones de la carretera</translation>
    </message>
    <message>
        <source>Parada para descanso dos animais</source>
        <translation>Parada para descanso de los animales</translation>
    </message>
    <message>
        <source>Problema no veículo</source>
        <translation>Problema en el vehículo</translation>
    </message>
    <message>
        <source>Fiscalização na estrada</source>
        <translation>Fiscalización en la carretera</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Tempo de Viagem</source>
        <translation>Tiempo de Viaje</translation>
    </message>
    <message>
        <source>A viagem levou %1 horas, acima do limite de %2 horas. Informe o motivo:</source>
        <translation>El viaje duró %1 horas, por encima del límite de %2 horas. Informe el motivo:</translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFP</name>
    <message>
        <source> Número</source>
        <translation> Número</translation>
    </message>
    <message>
        <source>Modelo Documento Fiscal</source>
        <translation>Modelo Documento Fiscal</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Nº Timbrado</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Naturaleza Operación</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Fecha Entrada</translation>
    </message>
    <message>
        <source>Série / Sub-Série</source>
        <translation>Serie / Subserie</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>Base Cálculo ICMS</translation>
    </message>
    <message>
        <source>Valor ICMS Frete</source>
        <translation>Valor ICMS Flete</translation>
    </message>
    <message>
        <source>&amp;Gerar Itens </source>
        <translation>&amp;Generar Ítems </translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Itens na NFP</source>
        <translation>Incluye Ítems en la NFP</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Altera Itens na NFP</source>
        <translation>Modifica Ítems en la NFP</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Itens na NFP</source>
        <translation>Borra Ítems en la NFP</translation>
    </message>
    <message>
        <source>Atestados Sanitários</source>
        <translation>Certificados Sanitarios</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Grava</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Notas Fiscais dos Produtores</source>
        <translation>Notas Fiscales de los Productores</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base Cálculo</translation>
    </message>
    <message>
        <source>Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation>¡Naturaleza Operación Fuera del Estado no está parametrizada! Verifique en parámetros Compra Ganado Pestaña &quot;Facturación&quot; - &quot;Naturaleza de la Operación / Categoría&quot; - &quot;Facturación Entrada&quot; - &quot;Naturaleza Operación&quot;.</translation>
    </message>
    <message>
        <source>Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation>¡Naturaleza Operación Dentro del Estado no parametrizada! Verifique en parámetros Compra Ganado Pestaña &quot;Facturación&quot; - &quot;Naturaleza de la Operación / Categoría&quot; - &quot;Facturación Entrada&quot; - &quot;Naturaleza Operación&quot;.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>¡El Código seleccionado no es un ganadero válido! </translation>
    </message>
    <message>
        <source>Não existe Propriedade Rural cadastrada para o Pecuarista! </source>
        <translation>¡No existe Propiedad Rural registrada para el Ganadero! </translation>
    </message>
    <message>
        <source>Número Timbrado inválido ou não cadastrado! Por favor, verifique!</source>
        <translation>¡Número Timbrado inválido o no registrado! Por favor, ¡verifique!</translation>
    </message>
    <message>
        <source>Propriedade Rural inválida para o Pecuarista informado ! </source>
        <translation>¡Propiedad Rural inválida para el Ganadero informado ! </translation>
    </message>
    <message>
        <source>O modelo do documento fiscal deve ser informado ! </source>
        <translation>¡El modelo del documento fiscal debe ser informado ! </translation>
    </message>
    <message>
        <source>O número do documento fiscal deve ser informado ! </source>
        <translation>¡El número del documento fiscal debe ser informado ! </translation>
    </message>
    <message>
        <source>O valor do documento fiscal deve ser informado ! </source>
        <translation>¡El valor del documento fiscal debe ser informado ! </translation>
    </message>
    <message>
        <source>Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o cadastro de Grupo de ICMS. </source>
        <translation>¡Grupo de ICMS no registrado para Naturaleza Operación %1 y región de la propiedad rural! Verifique el registro de Grupo de ICMS. </translation>
    </message>
    <message>
        <source>A chave de acesso deve ser informada quando espécie for NFe! </source>
        <translation>¡La clave de acceso debe ser informada cuando la especie sea NFe! </translation>
    </message>
    <message>
        <source>O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade %2 !</source>
        <translation>¡El CNPJ %1 informado en la clave de acceso difiere del CNPJ/CPF registrado en la Propiedad rural o Entidad %2 !</translation>
    </message>
    <message>
        <source>O Número do Timbrado não foi informado! Por favor, verifique!</source>
        <translation>¡El Número del Timbrado no fue informado! Por favor, ¡verifique!</translation>
    </message>
    <message>
        <source>A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por favor, verifique!</source>
        <translation>¡La Fecha de Emisión de la Nota (%1) es Mayor que la Fecha de Validez (%2) del Número del Timbrado! Por favor, ¡verifique!</translation>
    </message>
    <message>
        <source>Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!</source>
        <translation>¡No es posible borrar esta nota porque existen ítems informados en la misma! Por favor, ¡bórrelos e inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! </source>
        <translation>¡El Total de los Ítems (R$ %1) no coincide con el Valor Total de la Nota (R$ %2)! </translation>
    </message>
    <message>
        <source>GTA</source>
        <translation>GTA</translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFPItem</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>Base Cálculo ICMS</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Itens das Notas Fiscais dos Produtores</source>
        <translation>Ítems de las Notas Fiscales de los Productores</translation>
    </message>
    <message>
        <source>Pesquisa Código dos Produtos</source>
        <translation>Búsqueda Código de los Productos</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡Esta especie %1 está inactivada en el sistema!</translation>
    </message>
</context>
<context>
    <name>TF_PesoDigitado</name>
    <message>
        <source>Peso digitado: informe o motivo. Em seguida outro usuário autoriza.</source>
        <translation>Peso digitado: informe el motivo. Luego otro usuario autoriza.</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>O peso digitado precisa ser autorizado por outro usuário!</source>
        <translation>¡El peso digitado debe ser autorizado por otro usuario!</translation>
    </message>
    <message>
        <source>Balança com defeito</source>
        <translation>Báscula con defecto</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança</source>
        <translation>Sin comunicación con la báscula</translation>
    </message>
    <message>
        <source>Leitura instável</source>
        <translation>Lectura inestable</translation>
    </message>
    <message>
        <source>Correção de pesagem</source>
        <translation>Corrección de pesaje</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Peso Digitado</source>
        <translation>Peso Digitado</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Informe o motivo do peso digitado!</source>
        <translation>¡Informe el motivo del peso digitado!</translation>
    </message>
    <message>
        <source>Descreva o motivo do peso digitado!</source>
        <translation>¡Describa el motivo del peso digitado!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source> a </source>
        <extracomment>Between the first and the last day of the accounting period.</extracomment>
        <translation> a </translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Empresa: %1</translation>
    </message>
    <message>
        <source>Período: %1</source>
        <translation>Período: %1</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoConferenciaDocumentacao</name>
    <message>
        <source>ID Ordem Compra</source>
        <translation>ID Orden Compra</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Cartão de Assinatura</source>
        <translation>Tarjeta de Firma</translation>
    </message>
    <message>
        <source>Conferido por</source>
        <translation>Verificado por</translation>
    </message>
    <message>
        <source>Data Conferência</source>
        <translation>Fecha Verificación</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Responsable Legal</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Recusar Documentação</source>
        <translation>Rechazar Documentación</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>Conferência Cartão de Assinatura x Documentação Recebida</source>
        <translation>Verificación Tarjeta de Firma x Documentación Recibida</translation>
    </message>
    <message>
        <source>&amp;Visualizar Cartão de Assinatura</source>
        <translation>&amp;Visualizar Tarjeta de Firma</translation>
    </message>
    <message>
        <source>O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - Pecuarista!</source>
        <translation>¡El proveedor %1 no posee Tarjeta de Firma Vigente! ¡Verifique el Registro de Entidades - Ganadero!</translation>
    </message>
    <message>
        <source>Informe o Nome do Responsável Legal!</source>
        <translation>¡Informe el Nombre del Responsable Legal!</translation>
    </message>
    <message>
        <source>Informe o CPF do Responsável Legal!</source>
        <translation>¡Informe el CPF del Responsable Legal!</translation>
    </message>
    <message>
        <source>CPF inválido !</source>
        <translation>¡CPF inválido !</translation>
    </message>
    <message>
        <source>Informe o motivo da recusa!</source>
        <translation>¡Informe el motivo del rechazo!</translation>
    </message>
    <message>
        <source>Cartão de Assinatura não anexado! Verifique.</source>
        <translation>¡Tarjeta de Firma no adjuntada! Verifique.</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGado</name>
    <message>
        <source>Recebimento do Gado</source>
        <translation>Recepción de Ganado</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detalle</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Fecha de Sacrificio</translation>
    </message>
    <message>
        <source>A Receber</source>
        <translation>A Recibir</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Ordens de Compra Recebidas</source>
        <translation>Órdenes de Compra Recibidas</translation>
    </message>
    <message>
        <source>Ordens de Compra não Recebidas</source>
        <translation>Órdenes de Compra no Recibidas</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Qtde Receber</source>
        <translation>Cant. a Recibir</translation>
    </message>
    <message>
        <source>Qtde Recebida</source>
        <translation>Cant. Recibida</translation>
    </message>
    <message>
        <source>Seq Abate</source>
        <translation>Sec. Sacrificio</translation>
    </message>
    <message>
        <source>Data inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar lotes reservados por pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!</source>
        <translation>¡Operación no permitida! ¡El sistema está configurado para utilizar lotes reservados por ganadero y para ello es necesario utilizar el nuevo registro de Recepciones de Animales!</translation>
    </message>
    <message>
        <source>Atenção! Para utilizar esta tela é necessario que o parametro &quot;Utiliza Ordem Recebimento&quot; nas Configurações do Sistema seja igual a zero&quot;!</source>
        <translation>¡Atención! ¡Para utilizar esta pantalla es necesario que el parámetro &quot;Utiliza Ordem Recebimento&quot; en la Configuración del Sistema sea igual a cero!</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del computador local.</translation>
    </message>
    <message>
        <source>Descanso dos Currais</source>
        <translation>Descanso de los Corrales</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>KM Asfalto</source>
        <translation>KM Asfalto</translation>
    </message>
    <message>
        <source>KM Terra</source>
        <translation>KM Tierra</translation>
    </message>
    <message>
        <source>KM Total</source>
        <translation>KM Total</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Pedidas</source>
        <translation>Pedidas</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Notas Fiscais</source>
        <translation>Notas Fiscales</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Incluir</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Imprimir &amp;Ticket</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Incluir Recebimento</source>
        <translation>Incluir Recepción</translation>
    </message>
    <message>
        <source>Alterar Recebimento</source>
        <translation>Modificar Recepción</translation>
    </message>
    <message>
        <source>Excluir Recebimento</source>
        <translation>Borrar Recepción</translation>
    </message>
    <message>
        <source>Total do Gado</source>
        <translation>Total del Ganado</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Média(Peso)</source>
        <translation>Media(Peso)</translation>
    </message>
    <message>
        <source>Incluir Nota Fiscal</source>
        <translation>Incluir Nota Fiscal</translation>
    </message>
    <message>
        <source>Alterar Nota Fiscal</source>
        <translation>Modificar Nota Fiscal</translation>
    </message>
    <message>
        <source>Excluir Nota Fiscal</source>
        <translation>Borrar Nota Fiscal</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>Fechar Recebimento Gado</source>
        <translation>Cerrar Recepción Ganado</translation>
    </message>
    <message>
        <source>Reabrir Recebimento Gado</source>
        <translation>Reabrir Recepción Ganado</translation>
    </message>
    <message>
        <source>Detalhes do Recebimento de Gado</source>
        <translation>Detalles de la Recepción de Ganado</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Verificador</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Recorrido</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Fecha Embarque</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Fecha Llegada</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cantidad Bovino</translation>
    </message>
    <message>
        <source>Acerto fechado: somente consulta</source>
        <translation>Liquidación cerrada: solo consulta</translation>
    </message>
    <message>
        <source>Recebimento fechado: inclusões e exclusões bloqueadas</source>
        <translation>Recepción cerrada: inclusiones y exclusiones bloqueadas</translation>
    </message>
    <message>
        <source>Lote de abate fechado: inclusão e exclusão de recebimentos bloqueadas</source>
        <translation>Lote de sacrificio cerrado: inclusión y exclusión de recepciones bloqueadas</translation>
    </message>
    <message>
        <source>Sem direito de alteração: somente consulta</source>
        <translation>Sin permiso de modificación: solo consulta</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalhePesagem</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Peso Bruto</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tara</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Pesador</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Pesaje</translation>
    </message>
    <message>
        <source>Copiar uma pesagem da balança geral</source>
        <translation>Copiar un pesaje de la báscula general</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Recorrido</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Fecha Embarque</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Fecha Llegada</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cantidad Bovino</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>Recebimento Gado Detalhe Pesagem</source>
        <translation>Recepción Ganado Detalle Pesaje</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Configurar el puerto serie de la báscula</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>¡Atención! Báscula no parametrizada, ¡verifique las Parametrizaciones de la Estación en Parámetros de la Producción!</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>¡Rellene la fecha del Peso Bruto!</translation>
    </message>
    <message>
        <source>Preencha a data da Tara!</source>
        <translation>¡Rellene la fecha de la Tara!</translation>
    </message>
    <message>
        <source>UF Placa</source>
        <translation>UF Matrícula</translation>
    </message>
    <message>
        <source>Sem leitura recente da balança: o peso não foi capturado.</source>
        <translation>Sin lectura reciente de la báscula: el peso no fue capturado.</translation>
    </message>
    <message>
        <source>%1. Usar a tara armazenada em vez de pesar?</source>
        <translation>%1. ¿Usar la tara almacenada en vez de pesar?</translation>
    </message>
    <message>
        <source>A tara pesada difere %1 divisões da tara armazenada (%2).</source>
        <translation>La tara pesada difiere %1 divisiones de la tara almacenada (%2).</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimento</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Verificador</translation>
    </message>
    <message>
        <source>Fornecedor Ordem de Compra (Faturamento)</source>
        <translation>Proveedor Orden de Compra (Facturación)</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Fornecedor Diferente da Ordem de Compra</source>
        <translation>Proveedor Diferente de la Orden de Compra</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Tempo Viagem</source>
        <translation>Tiempo Viaje</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Frota</source>
        <translation>Flota</translation>
    </message>
    <message>
        <source>Meio Transporte</source>
        <translation>Medio Transporte</translation>
    </message>
    <message>
        <source>KM Rodado</source>
        <translation>KM Recorrido</translation>
    </message>
    <message>
        <source>Embarque</source>
        <translation>Embarque</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Minuta</source>
        <translation>Minuta</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Matrícula / UF</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Carimbo</source>
        <translation>Sello</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Itens Recebidos</source>
        <translation>Ítems Recibidos</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Controle Recebimento Gado</source>
        <translation>Control Recepción Ganado</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Configurar a balança</source>
        <translation>Configurar la báscula</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>¡El Código seleccionado no es un ganadero válido! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>¡Atención! ¡Propiedad Rural Bloqueada!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Motivo: </translation>
    </message>
    <message>
        <source>Atenção! Transportadora não localizada com o código informado!</source>
        <translation>¡Atención! ¡Transportista no localizado con el código informado!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Transportista se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!</source>
        <translation>¡Conductor no registrado en el Sistema, verifique el registro de Empleado!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor se encuentra inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>O Campo Embarque deve ser preenchido! </source>
        <translation>¡El Campo Embarque debe ser rellenado! </translation>
    </message>
    <message>
        <source>O Campo Chegada deve ser preenchido! </source>
        <translation>¡El Campo Llegada debe ser rellenado! </translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoDetalhe</name>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Número Lote</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Alocação Curral</source>
        <translation>Incluye Asignación Corral</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Altera Alocação Curral</source>
        <translation>Modifica Asignación Corral</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Alocação Curral</source>
        <translation>Borra Asignación Corral</translation>
    </message>
    <message>
        <source>Itens do Recebimento Gado</source>
        <translation>Ítems de la Recepción Ganado</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Búsqueda Especie de Ganado</translation>
    </message>
    <message>
        <source>Pesquisa Raça</source>
        <translation>Búsqueda Raza</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Vivos</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Muertos</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rechazados</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <source>Existem alterações pendentes na Alocação de Currais! Deseja gravar? </source>
        <translation>¡Existen cambios pendientes en la Asignación de Corrales! ¿Desea grabar? </translation>
    </message>
    <message>
        <source>A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!</source>
        <translation>¡La cantidad de cabezas distribuidas en los corrales no puede superar la cantidad recibida!</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Local(F9)</source>
        <translation>Ubicación(F9)</translation>
    </message>
    <message>
        <source>Tara(F8)</source>
        <translation>Tara(F8)</translation>
    </message>
    <message>
        <source>Quantidade(F7)</source>
        <translation>Cantidad(F7)</translation>
    </message>
    <message>
        <source>Peso(F6)</source>
        <translation>Peso(F6)</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Vivos</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Muertos</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rechazados</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Confirma (F5)</source>
        <translation>Confirmar (F5)</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Pesagens</source>
        <translation>Pesajes</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Estornar</source>
        <translation>Revertir</translation>
    </message>
    <message>
        <source>Leituras</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Itens do Recebimento de Matéria Prima</source>
        <translation>Ítems de la Recepción de Materia Prima</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Búsqueda Especie de Ganado</translation>
    </message>
    <message>
        <source>Estorna última pesagem</source>
        <translation>Revierte el último pesaje</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Modifica Ítem del Pesaje</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>¡Atención! Báscula no parametrizada, ¡verifique las Parametrizaciones de la Estación en Parámetros de la Producción!</translation>
    </message>
    <message>
        <source>Pesagem desativada. Balança não parametrizada.</source>
        <translation>Pesaje desactivado. Báscula no parametrizada.</translation>
    </message>
    <message>
        <source>Pesagem desativada. Terminal sem porta serial.</source>
        <translation>Pesaje desactivado. Terminal sin puerto serie.</translation>
    </message>
    <message>
        <source>Peso não informado!</source>
        <translation>¡Peso no informado!</translation>
    </message>
    <message>
        <source>Quantidade não informada!</source>
        <translation>¡Cantidad no informada!</translation>
    </message>
    <message>
        <source>Não é Possível Alterar o peso de uma Pesagem Automática. </source>
        <translation>No es Posible Modificar el peso de un Pesaje Automático. </translation>
    </message>
    <message>
        <source>Não existe pesagem a estornar!</source>
        <translation>¡No existe pesaje a revertir!</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate</source>
        <translation>¡El pesaje no puede ser revertido! Este lote ya fue asignado en la escala de faena</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada. Lotes já liberados para o faturamento</source>
        <translation>El pesaje no puede ser revertido. Lotes ya liberados para la facturación</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TFecharRecebimento</name>
    <message>
        <source> (diferença)</source>
        <translation> (diferencia)</translation>
    </message>
    <message>
        <source>%1: comprado %2, recebido %3, faturado %4</source>
        <translation>%1: comprado %2, recibido %3, facturado %4</translation>
    </message>
    <message>
        <source>Cabeças:</source>
        <translation>Cabezas:</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Atenção! As quantidades não conferem.</source>
        <translation>¡Atención! Las cantidades no coinciden.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>¡Atención! No es posible reabrir la Recepción porque la misma fue originada desde la API de Integración.</translation>
    </message>
    <message>
        <source>Confirma o Fechamento do Recebimento Gado?</source>
        <translation>¿Confirma el Cierre de la Recepción Ganado?</translation>
    </message>
    <message>
        <source>Confirma a Reabertura do Recebimento Gado?</source>
        <translation>¿Confirma la Reapertura de la Recepción Ganado?</translation>
    </message>
    <message>
        <source>O fechamento está bloqueado pela conferência da GTA:

%1</source>
        <translation>El cierre está bloqueado por la verificación de la GTA:

%1</translation>
    </message>
    <message>
        <source>Conferência da GTA:</source>
        <translation>Verificación de la GTA:</translation>
    </message>
</context>
<context>
    <name>TImpressoraTexto</name>
    <message>
        <source>Configurar Impressão</source>
        <translation>Configurar Impresión</translation>
    </message>
    <message>
        <source>Fila da impressora do sistema (texto)</source>
        <translation>Cola de la impresora del sistema (texto)</translation>
    </message>
    <message>
        <source>Arquivo ou dispositivo (texto)</source>
        <translation>Archivo o dispositivo (texto)</translation>
    </message>
    <message>
        <source>Impressora gráfica ou arquivo PDF</source>
        <translation>Impresora gráfica o archivo PDF</translation>
    </message>
    <message>
        <source>Fila</source>
        <translation>Cola</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Nome de fila de impressão inválido.</source>
        <translation>Nombre de cola de impresión inválido.</translation>
    </message>
    <message>
        <source>Informe o arquivo ou dispositivo.</source>
        <translation>Informe el archivo o dispositivo.</translation>
    </message>
    <message>
        <source>Não foi possível enviar à fila de impressão: </source>
        <translation>No fue posible enviar a la cola de impresión: </translation>
    </message>
    <message>
        <source>A fila de impressão recusou o trabalho: </source>
        <translation>La cola de impresión rechazó el trabajo: </translation>
    </message>
</context>
<context>
    <name>TLookupField</name>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>Código não cadastrado!</source>
        <translation>¡Código no registrado!</translation>
    </message>
</context>
<context>
    <name>TaraArmazenada</name>
    <message>
        <source>Tara armazenada %1 kg de %2</source>
        <translation>Tara almacenada %1 kg del %2</translation>
    </message>
</context>
<context>
    <name>db</name>
    <message>
        <source>Um texto a gravar contém o caractere nulo (NUL), que o banco de dados não aceita.</source>
        <translation>Un texto a grabar contiene el carácter nulo (NUL), que la base de datos no acepta.</translation>
    </message>
</context>
<context>
    <name>db::Transaction</name>
    <message>
        <source>Outra estação está gravando ou fechando um recebimento neste momento. Aguarde e grave novamente: o que foi digitado foi mantido.</source>
        <translation>Otra estación está grabando o cerrando una recepción en este momento. Espere y grabe nuevamente: lo que se digitó se mantuvo.</translation>
    </message>
</context>
<context>
    <name>evidencia</name>
    <message>
        <source>cadeia %1 de %2</source>
        <translation>cadena %1 de %2</translation>
    </message>
    <message>
        <source>A chave de evidência da planta não foi encontrada em %1.</source>
        <translation>La clave de evidencia de la planta no se encontró en %1.</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não pertence ao usuário que executa o módulo.</source>
        <translation>La clave de evidencia de la planta en %1 no pertenece al usuario que ejecuta el módulo.</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 pode ser lida ou alterada por outros usuários (permita só ao dono: chmod 600).</source>
        <translation>La clave de evidencia de la planta en %1 puede ser leída o modificada por otros usuarios (permita solo al dueño: chmod 600).</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não pôde ser lida: %2</source>
        <translation>No se pudo leer la clave de evidencia de la planta en %1: %2</translation>
    </message>
    <message>
        <source>A chave de evidência da planta em %1 não tem 64 dígitos hexadecimais.</source>
        <translation>La clave de evidencia de la planta en %1 no tiene 64 dígitos hexadecimales.</translation>
    </message>
    <message>
        <source>Já existe um arquivo em %1; a chave de evidência não foi substituída.</source>
        <translation>Ya existe un archivo en %1; la clave de evidencia no fue reemplazada.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a chave de evidência em %1: %2</source>
        <translation>No se pudo grabar la clave de evidencia en %1: %2</translation>
    </message>
    <message>
        <source>A cabeça da cadeia de evidências mudou durante a gravação.</source>
        <translation>La cabecera de la cadena de evidencias cambió durante la grabación.</translation>
    </message>
    <message>
        <source>A cabeça da cadeia de evidências não pôde ser lida.</source>
        <translation>No se pudo leer la cabecera de la cadena de evidencias.</translation>
    </message>
    <message>
        <source>A hora do servidor não pôde ser lida.</source>
        <translation>No se pudo leer la hora del servidor.</translation>
    </message>
    <message>
        <source>linha sem código na %1, que já é selada: inserida depois</source>
        <translation>línea sin código en la %1, que ya está sellada: insertada después</translation>
    </message>
    <message>
        <source>o código não confere e a posição %1 da %2 já tem a sua linha: linha inserida</source>
        <translation>el código no coincide y la posición %1 de la %2 ya tiene su línea: línea insertada</translation>
    </message>
    <message>
        <source>o código não confere: linha alterada, ou escrita sem a chave da planta (posição %1 da %2)</source>
        <translation>el código no coincide: línea modificada, o escrita sin la clave de la planta (posición %1 de la %2)</translation>
    </message>
    <message>
        <source>a cabeça da %1 foi removida</source>
        <translation>la cabecera de la %1 fue eliminada</translation>
    </message>
    <message>
        <source>o código da cabeça da %1 não confere: cabeça alterada</source>
        <translation>el código de la cabecera de la %1 no coincide: cabecera modificada</translation>
    </message>
    <message>
        <source>a última linha da %1 (posição %2) falta: linhas removidas do fim da cadeia</source>
        <translation>falta la última línea de la %1 (posición %2): líneas eliminadas del final de la cadena</translation>
    </message>
    <message>
        <source>linha depois da última da %1</source>
        <translation>línea después de la última de la %1</translation>
    </message>
    <message>
        <source>posição %1</source>
        <translation>posición %1</translation>
    </message>
    <message>
        <source>linha removida da %1, entre a linha %2 e a linha %3</source>
        <translation>línea eliminada de la %1, entre la línea %2 y la línea %3</translation>
    </message>
    <message>
        <source>(início)</source>
        <translation>(inicio)</translation>
    </message>
    <message>
        <source>(fim)</source>
        <translation>(fin)</translation>
    </message>
    <message>
        <source>duas linhas na posição %1 da %2</source>
        <translation>dos líneas en la posición %1 de la %2</translation>
    </message>
    <message>
        <source>não segue a linha anterior da %1 (posição %2): linha copiada de outra cadeia</source>
        <translation>no sigue a la línea anterior de la %1 (posición %2): línea copiada de otra cadena</translation>
    </message>
    <message>
        <source>%1 gravado %2 difere da última evidência (linha %3: %4)</source>
        <translation>%1 grabado %2 difiere de la última evidencia (línea %3: %4)</translation>
    </message>
    <message>
        <source>vazio</source>
        <translation>vacío</translation>
    </message>
    <message>
        <source>linha sem código: nenhuma cadeia a garante</source>
        <translation>línea sin código: ninguna cadena la garantiza</translation>
    </message>
</context>
<context>
    <name>integracao</name>
    <message>
        <source>Aguardando resposta de %1 (%2), até %3…</source>
        <translation>Esperando la respuesta de %1 (%2), hasta %3…</translation>
    </message>
</context>
</TS>
